/*
 * Measures and paints a rounded chip, both as a widget and through static functions that need
 * none. sizeFor() and paintWithIcon() share the same paddings, icon size and chipStyle(), so a
 * rectangle of the measured size holds the label uncut. The widget hands its own label, intent and
 * icon to those functions. When it is narrower than its hint, the painter elides the label and
 * event() offers the full one as a tool tip.
 */
#include "core/design/controls/status_chip.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/painted_text.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace tavrik {

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 2;
constexpr int iconSize = 14;
constexpr int iconGap = 4;

// Used for measuring as well as painting; a different weight in one of them would make the
// measured width wrong.
TextStyle chipStyle()
{
    return ThemeHost::current().textStyle(TextRole::labelSmall).withWeight(600);
}

} // namespace

StatusChip::StatusChip(const QString &label, StatusIntent intent, bool hideIcon, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_intent(intent)
    , m_hideIcon(hideIcon)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(DesignStrings::current().statusPrefix + label);
}

// Rounds up so that a fraction of a pixel is not lost. With an icon and a label 41.3 wide the sum
// is 16 + 18 + 41.3 = 75.3, which gives 76.
QSize StatusChip::sizeFor(const QString &label, bool hideIcon)
{
    const double scale = ThemeHost::current().textScale();
    const TextStyle style = chipStyle();
    const double textWidth = textAdvance(label, style.font(scale));
    const double iconPart = hideIcon ? 0 : iconSize + iconGap;
    // The taller of text line and icon sets the height; a hidden icon has no say in it.
    const double inner = std::max<double>(style.lineHeight(scale), hideIcon ? 0 : iconSize);
    return {static_cast<int>(std::ceil(2 * horizontalPadding + iconPart + textWidth)),
            static_cast<int>(std::ceil(2 * verticalPadding + inner))};
}

// A repaint is enough, because the size does not depend on which icon is shown. With hideIcon set,
// the icon is stored but not painted.
void StatusChip::setIcon(char32_t icon)
{
    m_icon = icon;
    update();
}

char32_t StatusChip::icon() const
{
    return m_icon.value_or(iconOf(m_intent));
}

void StatusChip::paint(QPainter &painter, const QRectF &rect, const QString &label,
                       StatusIntent intent, bool hideIcon)
{
    paintWithIcon(painter, rect, label, intent,
                  hideIcon ? std::nullopt : std::optional<char32_t>(iconOf(intent)));
}

void StatusChip::paintWithIcon(QPainter &painter, const QRectF &rect, const QString &label,
                               StatusIntent intent, std::optional<char32_t> icon)
{
    const AppTheme &theme = ThemeHost::current();
    const QColor colour = theme.statusColors().forIntent(intent);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(colour, 0.12));
    painter.drawRoundedRect(rect, tokens::controlRadius, tokens::controlRadius);
    double x = rect.left() + horizontalPadding;
    if (icon) {
        paintIcon(painter,
                  QRectF(x, rect.top() + (rect.height() - iconSize) / 2.0, iconSize, iconSize),
                  *icon, iconSize, colour);
        x += iconSize + iconGap;
    }
    painter.setPen(colour);
    const QFont font = chipStyle().font(theme.textScale());
    painter.setFont(font);
    // What is left for the label between the icon and the right padding. A 76 px chip starting at
    // 0 has x at 26 after the icon, leaving 76 - 8 - 26 = 42.
    const QRectF room(x, rect.top(), rect.right() - horizontalPadding - x, rect.height());
    // The half pixel of tolerance keeps small measuring differences from cutting a label that
    // fits.
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     textAdvance(label, font) > room.width() + 0.5
                         ? elidedLine(label, font, room.width())
                         : label);
    painter.restore();
}

QSize StatusChip::sizeHint() const
{
    return sizeFor(m_label, m_hideIcon);
}

bool StatusChip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // At full width nothing is cut, so a tip still showing is hidden. Ignoring the event lets
        // Qt offer the request to the parent widget.
        if (width() >= sizeHint().width()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           plainText::toolTip(m_label), this, rect());
        return true;
    }
    return QWidget::event(event);
}

void StatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintWithIcon(painter, QRectF(rect()), m_label, m_intent,
                  m_hideIcon ? std::nullopt : std::optional<char32_t>(icon()));
}

// The size follows the theme's text style and scale, so the layout has to ask for the hint again
// after such a change.
void StatusChip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrik
