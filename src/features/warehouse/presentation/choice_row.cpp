/*
 * Measures and paints a checkable row with a radio mark, a title, a subtitle and an optional
 * trailing text. heightForWidth reserves the height and paintEvent draws into it; both wrap the
 * texts through textWidthAt, the same fonts and clampedLines, so a change to one must be made in
 * the other or the lines no longer fit. Hover is kept in m_hovered, while the pressed, checked and
 * focus states come from the button itself.
 */
#include "features/warehouse/presentation/choice_row.h"

#include "core/design/lists/entity_row_painter.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

namespace {

// From left to right: padding, mark, gap, text, then another gap and the trailing text if there is
// one. The text therefore starts at 12 + 20 + 12 = 44.
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 10;
constexpr int radioSize = 20;
constexpr int gap = 12;

} // namespace

ChoiceRow::ChoiceRow(ChoiceRowTexts texts, QWidget *parent)
    : QAbstractButton(parent)
    , m_texts(std::move(texts))
{
    setCheckable(true);
    setAutoExclusive(false); // the dialog's exclusive group holds the choice
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    plainText::setButtonText(this, m_texts.title);
    setAccessibleName(m_texts.title);
    setAccessibleDescription(m_texts.subtitle);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag a layout would not ask heightForWidth, and a row with wrapped texts would
    // keep the height of its size hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

// As many lines as a text needs: a choice is read whole before it is chosen.
constexpr int choiceMaxLines = 8;

// Measuring and painting must both use this heavier font, since its wider letters can wrap a title
// sooner. The trailing text keeps the theme's own weight.
QFont choiceTitleFont()
{
    QFont font = ThemeHost::current().font(TextRole::titleSmall);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

double ChoiceRow::trailingWidth() const
{
    if (!m_texts.trailing)
        return 0;
    return QFontMetricsF(ThemeHost::current().font(TextRole::titleSmall))
        .horizontalAdvance(*m_texts.trailing);
}

// At width 320 without trailing text this gives 308 - 44 = 264; a trailing text 60 wide leaves 236
// - 44 = 192. The floor of 1 keeps a very narrow row from wrapping at a zero or negative width.
double ChoiceRow::textWidthAt(int width) const
{
    const double right = width - horizontalPadding - (m_texts.trailing ? trailingWidth() + gap : 0);
    return std::max(1.0, right - (horizontalPadding + radioSize + gap));
}

QSize ChoiceRow::sizeHint() const
{
    return {320, heightForWidth(320)};
}

QSize ChoiceRow::minimumSizeHint() const
{
    // Its height follows its width (heightForWidth); as a minimum, the height at the narrowest
    // width would make the list around it that tall whatever its width, and the rows stretched
    // to fill it: a list showing one of its three choices.
    return {160, radioSize + 2 * verticalPadding};
}

int ChoiceRow::heightForWidth(int width) const
{
    const AppTheme &theme = ThemeHost::current();
    const int textWidth = static_cast<int>(textWidthAt(width));
    const qsizetype titleLines =
        clampedLines(m_texts.title, choiceTitleFont(), textWidth, choiceMaxLines).size();
    const qsizetype subtitleLines =
        clampedLines(m_texts.subtitle, theme.font(TextRole::bodySmall), textWidth, choiceMaxLines)
            .size();
    // Each block is rounded up, so fractional line heights cannot make the row too short. With one
    // title line of 20 and one subtitle line of 16 the height is 20 + 16 + 2 + 20 = 58; the 2 is
    // the space between the blocks, repeated in paintEvent.
    const int height = qCeil(titleLines * theme.lineHeight(TextRole::titleSmall)) +
                       qCeil(subtitleLines * theme.lineHeight(TextRole::bodySmall)) + 2 +
                       2 * verticalPadding;
    return std::max(height, radioSize + 2 * verticalPadding);
}

void ChoiceRow::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Half of the 2 wide focus pen falls outside the outline, so without this inset the widget's
    // edge would cut the ring.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The state layer stands in for the ink ripple; keyboard focus also gets the primary ring.
    const double layer = isDown() ? 0.10 : (m_hovered || hasFocus()) ? 0.08 : 0.0;
    if (layer > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(colors.onSurface, layer));
        painter.drawRoundedRect(area, 8, 8);
    }
    if (hasFocus()) {
        painter.setPen(QPen(colors.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, 8, 8);
    }

    // The radio mark.
    const QColor mark = !isEnabled()  ? color::withOpacity(colors.onSurface, 0.38)
                        : isChecked() ? colors.primary
                                      : colors.onSurfaceVariant;
    const QRectF radio(horizontalPadding, (height() - radioSize) / 2.0, radioSize, radioSize);
    painter.setPen(QPen(mark, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(radio.adjusted(2, 2, -2, -2));
    // The outline is 20 - 4 = 16 across and the dot 20 - 12 = 8. A disabled checked row keeps its
    // dot, in the dimmed colour.
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(radio.adjusted(6, 6, -6, -6));
    }

    if (m_texts.trailing) {
        const double w = trailingWidth();
        const double right = width() - horizontalPadding;
        painter.setFont(theme.font(TextRole::titleSmall));
        painter.setPen(colors.onSurface);
        painter.drawText(QRectF(right - w, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignRight,
                         *m_texts.trailing);
    }
    const double left = radio.right() + gap;
    // From here on `width` is the text width and hides QWidget::width(), hence the `this->`.
    const double width = textWidthAt(this->width());
    const double titleHeight = theme.lineHeight(TextRole::titleSmall);
    const double subtitleHeight = theme.lineHeight(TextRole::bodySmall);
    const QFont titleFont = choiceTitleFont();
    const QFont subtitleFont = theme.font(TextRole::bodySmall);
    const QStringList title =
        clampedLines(m_texts.title, titleFont, static_cast<int>(width), choiceMaxLines);
    const QStringList subtitle =
        clampedLines(m_texts.subtitle, subtitleFont, static_cast<int>(width), choiceMaxLines);
    // Centres both blocks as one: a 58 high row with lines of 20 and 16 starts at (58 - 20 - 16 -
    // 2) / 2 = 10, the vertical padding. Any extra height is split evenly above and below.
    double y = (height() - title.size() * titleHeight - subtitle.size() * subtitleHeight - 2) / 2.0;
    painter.setFont(titleFont);
    painter.setPen(colors.onSurface);
    for (const QString &line : title) {
        painter.drawText(QRectF(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += titleHeight;
    }
    y += 2;
    painter.setFont(subtitleFont);
    painter.setPen(colors.onSurfaceVariant);
    for (const QString &line : subtitle) {
        painter.drawText(QRectF(left, y, width, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += subtitleHeight;
    }
}

// paintEvent reads m_hovered, a flag Qt knows nothing of, so each change has to request its own
// repaint.
void ChoiceRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ChoiceRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ChoiceRow::changeEvent(QEvent *event)
{
    // Wrapping may change with the font or style. updateGeometry() makes the layout ask for the
    // height again; a repaint alone would draw the new lines into the old height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrik
