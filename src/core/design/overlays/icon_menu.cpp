#include "core/design/overlays/icon_menu.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tavrik {

namespace {

constexpr int menuRowHeight = 48;
constexpr int menuInset = 16;
constexpr int menuIconSize = 20;
constexpr int menuIconGap = 12;

// Only sizes the menu: paintEvent draws the rows' icons and texts.
QIcon placeholderIcon()
{
    QPixmap pixmap(menuIconSize, menuIconSize);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

IconMenu::IconMenu(QWidget *parent)
    : QMenu(parent)
{
    // Rows 48 high, with room after the text for the gap between icon and text.
    setProperty(design::menuRowHeight, menuRowHeight);
    setProperty(design::menuIconGap, menuIconGap);
}

QAction *IconMenu::addRow(char32_t icon, const QString &label, bool danger)
{
    QAction *action = addAction(placeholderIcon(), label);
    m_rows.append({action, icon, danger});
    return action;
}

QColor IconMenu::rowColor(const QAction *action) const
{
    const AppTheme &theme = ThemeHost::current();
    for (const Row &row : m_rows)
        if (row.action == action && row.danger)
            return theme.colors().error;
    return theme.components().defaultText;
}

void IconMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // The style gives every row one text colour: while painting, the style draws only
    // the rows' backgrounds, and paintEvent draws their icons and texts.
    if (m_painting) {
        option->text.clear();
        option->icon = QIcon();
    }
}

void IconMenu::paintEvent(QPaintEvent *event)
{
    m_painting = true;
    QMenu::paintEvent(event);
    m_painting = false;

    QPainter painter(this);
    painter.setFont(font());
    for (const Row &row : std::as_const(m_rows)) {
        const QRect area = actionGeometry(row.action);
        const QColor color = rowColor(row.action);
        const QRectF icon(area.left() + menuInset, area.center().y() - menuIconSize / 2.0 + 0.5,
                          menuIconSize, menuIconSize);
        paintIcon(painter, icon, row.icon, menuIconSize, color);
        const int textLeft = area.left() + menuInset + menuIconSize + menuIconGap;
        painter.setPen(color);
        painter.drawText(QRect(textLeft, area.top(), area.right() - textLeft, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.action->text());
    }
}

} // namespace tavrik
