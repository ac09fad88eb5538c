/*
 * Paints a title, an optional chip and a column of one-line texts straight onto one widget,
 * without child widgets. The constructor and setContent store what to show, and the height
 * functions turn it into the size hints. paintEvent then walks down the same heights, so what is
 * drawn and the height asked of the layout agree only while both use titleHeight, lineHeight and
 * the spacing alike.
 */
#include "features/orders/presentation/order_lines_card.h"

#include "core/design/controls/status_chip.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/text_color.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int iconSize = 18;
constexpr int iconGap = 8;

int heightOf(TextRole role)
{
    // Rounded up, as a fraction cut off would clip the text: a line height of 19.2 takes 20
    // pixels.
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

} // namespace

OrderLinesCard::OrderLinesCard(QString title, std::optional<Chip> chip, QList<Line> lines,
                               int spacing, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_chip(std::move(chip))
    , m_lines(std::move(lines))
    , m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents); // the card around it takes the taps
    setAccessibleName(texts().join(QLatin1Char('\n')));
}

void OrderLinesCard::setContent(QString title, std::optional<Chip> chip, QList<Line> lines)
{
    m_title = std::move(title);
    m_chip = std::move(chip);
    m_lines = std::move(lines);
    setAccessibleName(texts().join(QLatin1Char('\n')));
    // The number of lines sets the height.
    updateGeometry();
    // A new geometry alone does not repaint, and the height may well be the same as before, so the
    // new texts need their own update.
    update();
}

QStringList OrderLinesCard::texts() const
{
    QStringList texts{m_title};
    for (const Line &line : m_lines)
        texts.append(line.text);
    return texts;
}

int OrderLinesCard::titleHeight() const
{
    int height = heightOf(TextRole::titleSmall);
    // The chip may be taller than the title's text; the first line has to start below both.
    if (m_chip)
        height = std::max(height, StatusChip::sizeFor(m_chip->label).height());
    return height;
}

int OrderLinesCard::lineHeight(const Line &line) const
{
    return std::max(heightOf(line.role), line.icon ? iconSize : 0);
}

int OrderLinesCard::contentHeight() const
{
    int height = titleHeight();
    // The spacing goes before each line, so it also parts the title from the first one, and a card
    // without lines is just its title. With a title of 20, spacing 4 and two lines of 18 the
    // height is 20 + 22 + 22 = 64.
    for (const Line &line : m_lines)
        height += m_spacing + lineHeight(line);
    return height;
}

QSize OrderLinesCard::sizeHint() const
{
    return {200, contentHeight()};
}

QSize OrderLinesCard::minimumSizeHint() const
{
    return {0, contentHeight()};
}

void OrderLinesCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The heights come from the theme's fonts, so the layout has to ask for the size hints again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

void OrderLinesCard::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = this->width();
    const int titleH = titleHeight();
    int titleRoom = width;
    if (m_chip) {
        const QSize chip = StatusChip::sizeFor(m_chip->label);
        StatusChip::paint(painter, QRectF(width - chip.width(), 0, chip.width(), chip.height()),
                          m_chip->label, m_chip->intent);
        // Keeps 8 pixels between title and chip. On a very narrow card this goes below zero, hence
        // the clamps where the title is drawn.
        titleRoom -= chip.width() + 8;
    }
    painter.setFont(theme.font(TextRole::titleSmall));
    painter.setPen(resolve(TextColor::normal, theme));
    const QFontMetricsF titleMetrics(painter.font());
    painter.drawText(QRect(0, 0, std::max(0, titleRoom), heightOf(TextRole::titleSmall)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, std::max(0, titleRoom)));
    int y = titleH;
    for (const Line &line : m_lines) {
        y += m_spacing;
        const int h = lineHeight(line);
        const QColor colour =
            resolve(line.danger ? TextColor::error : TextColor::onSurfaceVariant, theme);
        int x = line.indent;
        if (line.icon) {
            // Centred on the line's height: a line of 21 puts an icon of 18 1.5 pixels down.
            paintIcon(painter, QRectF(x, y + (h - iconSize) / 2.0, iconSize, iconSize), line.icon,
                      iconSize, colour);
            x += iconSize + iconGap;
        }
        painter.setFont(theme.font(line.role));
        painter.setPen(colour);
        const int room = std::max(0, width - x);
        painter.drawText(QRect(x, y, room, h), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(painter.font()).elidedText(line.text, Qt::ElideRight, room));
        y += h;
    }
}

} // namespace tavrik
