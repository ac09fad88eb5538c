/*
 * Measures and paints tab bars as one part of the theme's style. A true result, or an optional
 * that holds a value, settles a request; false or an empty optional passes it on. Measuring and
 * painting share the padding and the bar height, so a change to either constant moves both
 * together. Colours are read from the current theme at each paint, while the font is set for the
 * class when a theme is applied.
 */
#include "core/design/theme/tab_style.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

namespace tavrik {

namespace {

// Room around a tab's label: the bar under the chosen tab takes the bottom's last 3 px.
constexpr QMargins labelPadding(16, 12, 16, 9);
constexpr int indicatorHeight = 3;

// Takes off what sizeFromContents adds: a 60 by 20 label makes a 92 by 44 tab, and removing 32
// across and 12 + 9 + 3 down gives 60 by 20 again.
QRect labelRect(const QRect &tab)
{
    return tab.marginsRemoved(labelPadding).adjusted(0, 0, 0, -indicatorHeight);
}

} // namespace

void TabStyle::applyTheme(const AppTheme &theme) const
{
    QApplication::setFont(theme.font(TextRole::titleSmall), "QTabBar");
}

void TabStyle::polish(QWidget *widget) const
{
    // Fusion leaves tab bars without hover events: a tab would never show the pointer over it.
    if (qobject_cast<QTabBar *>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

void TabStyle::unpolish(QWidget *widget) const
{
    if (qobject_cast<QTabBar *>(widget))
        widget->setAttribute(Qt::WA_Hover, false);
}

bool TabStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element, const QStyleOption *,
                             QPainter *, const QWidget *) const
{
    // True with nothing painted is what removes the frame and the base line; false would let
    // Fusion draw them.
    return element == QStyle::PE_FrameTabWidget || element == QStyle::PE_FrameTabBarBase;
}

bool TabStyle::drawControl(const QStyle &base, QStyle::ControlElement element,
                           const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab)
        return false;
    const ColorScheme &colors = ThemeHost::current().colors();
    const bool selected = tab->state & QStyle::State_Selected;
    if (element == QStyle::CE_TabBarTabShape) {
        // The tint goes first, so the bar of a chosen tab is painted over it.
        if (tab->state & QStyle::State_MouseOver)
            painter->fillRect(tab->rect, color::withOpacity(colors.onSurface, 0.08));
        if (selected) {
            QRect indicator = tab->rect;
            // bottom() is the last row inside the rectangle, hence the + 1: a tab on rows 0 to 43
            // gets its bar on rows 41 to 43.
            indicator.setTop(indicator.bottom() - indicatorHeight + 1);
            painter->fillRect(indicator, colors.primary);
        }
        return true;
    }
    if (element == QStyle::CE_TabBarTabLabel) {
        // The option is const, so the smaller rectangle and the label's colour go into a copy,
        // which the base style then draws.
        QStyleOptionTab label(*tab);
        label.rect = labelRect(tab->rect);
        label.palette.setColor(QPalette::WindowText,
                               selected ? colors.primary : colors.onSurfaceVariant);
        base.drawControl(element, &label, painter, widget);
        return true;
    }
    return false;
}

std::optional<QSize> TabStyle::sizeFromContents(const QStyle &, QStyle::ContentsType type,
                                                const QStyleOption *, const QSize &contentsSize,
                                                const QWidget *) const
{
    if (type != QStyle::CT_TabBarTab)
        return std::nullopt;
    return contentsSize + QSize(labelPadding.left() + labelPadding.right(),
                                labelPadding.top() + labelPadding.bottom() + indicatorHeight);
}

std::optional<int> TabStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                         const QStyleOption *, const QWidget *) const
{
    switch (metric) {
    // The padding is the tab's size from its label's; the label does not shift when chosen.
    case QStyle::PM_TabBarTabHSpace:
    case QStyle::PM_TabBarTabVSpace:
    case QStyle::PM_TabBarTabShiftHorizontal:
    case QStyle::PM_TabBarTabShiftVertical:
    case QStyle::PM_TabBarTabOverlap:
    case QStyle::PM_TabBarBaseHeight:
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace tavrik
