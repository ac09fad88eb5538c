/*
 * Paints menus and their rows in the theme's colours and answers the size questions that go with
 * them. applyTheme puts the colours into a palette for QMenu, from which the panel and the texts
 * are later drawn; the divider and the selection overlay are read from ThemeHost at paint time.
 * itemSize grows a row's contents by rowPadding and drawItem takes the same margins off again, so
 * the two must change together. Calls for other elements get false or std::nullopt.
 */
#include "core/design/theme/menu_style.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace tavrik {

namespace {

constexpr int panelPadding = 8;
constexpr int rowPaddingV = 8;
constexpr int rowPaddingH = 16;
constexpr int separatorRoom = 8;
constexpr double selectedOverlay = 0.08;
constexpr int panelRadius = 4;
// Between a row's text and its shortcut, as the toolkit's styles keep it.
constexpr int shortcutGap = 12;
// Beside the icon or check mark column, before the text.
constexpr int columnGap = 4;

// The row height a menu that paints its rows itself asks for (0 for an ordinary menu).
int paintedRowHeight(const QWidget *widget)
{
    return widget ? widget->property(design::menuRowHeight).toInt() : 0;
}

// The room such a menu keeps between its icons and texts, which the rows' sizes leave out.
int paintedIconGap(const QWidget *widget)
{
    return widget ? widget->property(design::menuIconGap).toInt() : 0;
}

// The padding around a row's contents: an ordinary row's, or the flat rows of a menu that paints
// them itself, with the room after the text for its icon's gap.
QMargins rowPadding(const QWidget *widget)
{
    // These rows have no padding above and below, since the height they ask for is that of the
    // whole row. With a gap of 12 the right margin is 16 + 12 = 28, which widens the row by the
    // gap that its measured size lacks.
    if (paintedRowHeight(widget) > 0)
        return {rowPaddingH, 0, rowPaddingH + paintedIconGap(widget), 0};
    return {rowPaddingH, rowPaddingV, rowPaddingH, rowPaddingV};
}

// The column left of the text for a check mark, as wide as the style's check box indicator.
int checkColumnWidth(const QStyle &base)
{
    return base.pixelMetric(QStyle::PM_IndicatorWidth);
}

void drawSeparator(const QStyleOptionMenuItem &item, QPainter *painter)
{
    // In the 17 px height that itemSize gives a separator, the line lies at offset 8 and leaves 8
    // px under it.
    const QRect line(item.rect.left(), item.rect.top() + separatorRoom, item.rect.width(), 1);
    painter->fillRect(line, ThemeHost::current().components().divider);
}

void drawCheckMark(const QStyle &base, const QStyleOptionMenuItem &item, QPainter *painter,
                   const QWidget *widget)
{
    const int side = checkColumnWidth(base);
    QStyleOptionMenuItem mark(item);
    mark.rect =
        QStyle::visualRect(item.direction, item.rect,
                           QRect(item.rect.left(), item.rect.center().y() - side / 2, side, side));
    // In the text's colour: the base style draws a mark that is "on" in the selection's.
    mark.state &= ~QStyle::State_On;
    base.drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
}

void drawIcon(const QStyleOptionMenuItem &item, const QRect &contents, QPainter *painter,
              const QStyle &base)
{
    const int side = base.pixelMetric(QStyle::PM_SmallIconSize);
    const QRect box =
        QStyle::visualRect(item.direction, item.rect,
                           QRect(contents.left(), contents.center().y() - side / 2, side, side));
    const QIcon::Mode mode = item.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
    item.icon.paint(painter, box, Qt::AlignCenter, mode);
}

void drawText(const QStyle &base, const QStyleOptionMenuItem &item, QRect textRect,
              QPainter *painter, const QWidget *widget)
{
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip |
                Qt::TextSingleLine;
    // Hiding still takes the "&" out of the text but draws no underline, for when the base style
    // doesn't want mnemonics shown.
    if (!base.styleHint(QStyle::SH_UnderlineShortcut, &item, widget))
        flags |= Qt::TextHideMnemonic;
    painter->setPen(item.palette.color(QPalette::ButtonText));
    QString text = item.text;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // A menu row's text carries its shortcut after a tab. The text gives up reservedShortcutWidth
    // at its end and the shortcut starts at the edge this leaves, so rows with the same reserve
    // have their shortcuts line up in a column. Both rectangles are mirrored only when drawn.
    if (tab >= 0) {
        textRect.setWidth(textRect.width() - item.reservedShortcutWidth);
        const QRect shortcut(textRect.topRight(), QPoint(item.rect.right(), textRect.bottom()));
        painter->drawText(QStyle::visualRect(item.direction, item.rect, shortcut), flags,
                          text.mid(tab + 1));
        text.truncate(tab);
    }
    painter->drawText(QStyle::visualRect(item.direction, item.rect, textRect), flags, text);
}

void drawItem(const QStyle &base, const QStyleOptionMenuItem &item, QPainter *painter,
              const QWidget *widget)
{
    if (item.state & QStyle::State_Selected) {
        painter->fillRect(item.rect, color::withOpacity(ThemeHost::current().colors().onSurface,
                                                        selectedOverlay));
    }
    const QRect contents = item.rect.marginsRemoved(rowPadding(widget));
    // The offset starts from the menu's widest icon even for a row without one, which keeps such a
    // row's text from starting further left than its neighbours'.
    int textOffset = item.maxIconWidth;
    if (!item.icon.isNull()) {
        drawIcon(item, contents, painter, base);
    } else if (item.menuHasCheckableItems) {
        if (item.checked)
            drawCheckMark(base, item, painter, widget);
        textOffset = std::max(textOffset, checkColumnWidth(base));
    }
    if (!item.text.isEmpty())
        drawText(base, item, contents.adjusted(textOffset, 0, 0, 0), painter, widget);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem arrow(item);
        const int side = base.pixelMetric(QStyle::PM_SmallIconSize);
        // QRect::right() is the last column inside the rectangle, hence the + 1: with right() at
        // 199 and a side of 16 the arrow covers 184 to 199.
        arrow.rect = QStyle::visualRect(
            item.direction, item.rect,
            QRect(contents.right() - side + 1, contents.center().y() - side / 2, side, side));
        // visualRect moves the arrow to the other end in a right-to-left menu but doesn't turn it,
        // so the direction picks the primitive as well.
        base.drawPrimitive(item.direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                             : QStyle::PE_IndicatorArrowRight,
                           &arrow, painter, widget);
    }
}

// The height is raised to the one asked for before the padding is added. Contents 20 px high give
// an ordinary row of 20 + 8 + 8 = 36; in a menu that asks for 48 they give max(20, 48) + 0 = 48.
QSize itemSize(const QStyle &base, const QStyleOptionMenuItem &item, const QSize &contents,
               const QWidget *widget)
{
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), 1 + 2 * separatorRoom};
    QSize size = contents;
    if (item.text.contains(QLatin1Char('\t')))
        size.rwidth() += shortcutGap;
    if (!item.icon.isNull()) {
        const int small = base.pixelMetric(QStyle::PM_SmallIconSize);
        const int icon = item.icon.actualSize(QSize(small, small)).width();
        size.rwidth() += std::max(item.maxIconWidth, icon) + columnGap;
    } else if (item.menuHasCheckableItems) {
        size.rwidth() += std::max(item.maxIconWidth, checkColumnWidth(base)) + columnGap;
    } else {
        size.rwidth() += item.maxIconWidth;
    }
    size.setHeight(std::max(size.height(), paintedRowHeight(widget)));
    const QMargins padding = rowPadding(widget);
    return size.grownBy(padding);
}

} // namespace

// Setting a role without a colour group sets it for the active, inactive and disabled groups at
// once. drawPrimitive takes the panel from Window and drawText the text from ButtonText. The class
// name keeps the change to QMenu and its subclasses.
void MenuStyle::applyTheme(const AppTheme &theme) const
{
    QPalette palette = theme.palette();
    const QColor panel = theme.colors().surfaceContainer;
    const QColor text = theme.components().defaultText;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, panel);
    // A row that cannot be chosen keeps the text colour too.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    QApplication::setPalette(palette, "QMenu");
}

void MenuStyle::followTheme(QWidget *widget, const AppTheme &) const
{
    // A class's palette reaches only the widgets inside windows: a menu is a window of its own,
    // so the menus made already are told themselves.
    if (qobject_cast<QMenu *>(widget)) {
        // sendEvent delivers the event before it returns, so it can live on the stack. The new
        // class palette has to be set by applyTheme before this, as the event only announces it.
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

bool MenuStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                              const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    // Reported as done with nothing drawn, so that no frame is put round the panel.
    if (element == QStyle::PE_FrameMenu)
        return true;
    if (element != QStyle::PE_PanelMenu)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.brush(QPalette::Window));
    painter->drawRoundedRect(QRectF(option->rect), panelRadius, panelRadius);
    painter->restore();
    return true;
}

bool MenuStyle::drawControl(const QStyle &base, QStyle::ControlElement element,
                            const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // The panel fills what the rows leave already.
    if (element == QStyle::CE_MenuEmptyArea)
        return true;
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != QStyle::CE_MenuItem || !item)
        return false;
    // Saved here for every kind of row, because the helpers set the pen and don't put it back.
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        drawSeparator(*item, painter);
    else
        drawItem(base, *item, painter, widget);
    painter->restore();
    return true;
}

std::optional<QSize> MenuStyle::sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                                 const QStyleOption *option,
                                                 const QSize &contentsSize,
                                                 const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != QStyle::CT_MenuItem || !item)
        return std::nullopt;
    return itemSize(base, *item, contentsSize, widget);
}

std::optional<int> MenuStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                          const QStyleOption *, const QWidget *) const
{
    switch (metric) {
    // Without side margins the rows reach both edges of the panel, and so does the selection's
    // overlay; the 16 px beside the text are part of the row.
    case QStyle::PM_MenuPanelWidth:
    case QStyle::PM_MenuHMargin:
        return 0;
    case QStyle::PM_MenuVMargin:
        return panelPadding;
    default:
        return std::nullopt;
    }
}

} // namespace tavrik
