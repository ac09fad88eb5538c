#include "features/warehouse/presentation/choice_row.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

namespace {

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
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ChoiceRow::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const int height = qCeil(theme.lineHeight(TextRole::titleSmall)) +
                       qCeil(theme.lineHeight(TextRole::bodySmall)) + 2 + 2 * verticalPadding;
    return {320, std::max(height, radioSize + 2 * verticalPadding)};
}

QSize ChoiceRow::minimumSizeHint() const
{
    return {160, sizeHint().height()};
}

void ChoiceRow::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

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
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(radio.adjusted(6, 6, -6, -6));
    }

    double right = width() - horizontalPadding;
    if (m_texts.trailing) {
        const QFont font = theme.font(TextRole::titleSmall);
        const double w = QFontMetricsF(font).horizontalAdvance(*m_texts.trailing);
        painter.setFont(font);
        painter.setPen(colors.onSurface);
        painter.drawText(QRectF(right - w, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignRight,
                         *m_texts.trailing);
        right -= w + gap;
    }
    const double left = radio.right() + gap;
    const double width = std::max(0.0, right - left);
    const double titleHeight = theme.lineHeight(TextRole::titleSmall);
    const double subtitleHeight = theme.lineHeight(TextRole::bodySmall);
    const double top = (height() - titleHeight - subtitleHeight - 2) / 2.0;

    QFont titleFont = theme.font(TextRole::titleSmall);
    titleFont.setWeight(QFont::DemiBold);
    painter.setFont(titleFont);
    painter.setPen(colors.onSurface);
    painter.drawText(QRectF(left, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(m_texts.title, Qt::ElideRight, width));
    const QFont subtitleFont = theme.font(TextRole::bodySmall);
    painter.setFont(subtitleFont);
    painter.setPen(colors.onSurfaceVariant);
    painter.drawText(
        QRectF(left, top + titleHeight + 2, width, subtitleHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(subtitleFont).elidedText(m_texts.subtitle, Qt::ElideRight, width));
}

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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrik
