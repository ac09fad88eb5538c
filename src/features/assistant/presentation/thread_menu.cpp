#include "features/assistant/presentation/thread_menu.h"

#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tavrik {

namespace {

constexpr int rowHeight = 48;
constexpr int inset = 16;
constexpr int iconSize = 20;
constexpr int gap = 12;

// Only sizes the menu: the rows' own painting draws icon and text.
QIcon placeholderIcon()
{
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

ThreadMenu::ThreadMenu(const AppLocalizations &l10n, QWidget *parent)
    : QMenu(parent)
{
    m_rename = addAction(placeholderIcon(), l10n.navRename());
    m_delete = addAction(placeholderIcon(), l10n.navDelete());
    connect(m_rename, &QAction::triggered, this, &ThreadMenu::renameChosen);
    connect(m_delete, &QAction::triggered, this, &ThreadMenu::deleteChosen);
    // Rows 48 high, with room after the text for the gap between icon and text.
    setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 %2px 0 %3px; }")
                      .arg(rowHeight)
                      .arg(inset + gap)
                      .arg(inset));
}

QColor ThreadMenu::rowColor(const QAction *action) const
{
    const AppTheme &theme = ThemeHost::current();
    return action == m_delete ? theme.colors().error : theme.components().defaultText;
}

void ThreadMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // The style sheet gives every item one text colour: while painting, the style draws only
    // the rows' backgrounds, and paintEvent draws their icons and texts.
    if (m_painting) {
        option->text.clear();
        option->icon = QIcon();
    }
}

void ThreadMenu::paintEvent(QPaintEvent *event)
{
    m_painting = true;
    QMenu::paintEvent(event);
    m_painting = false;

    QPainter painter(this);
    painter.setFont(font());
    for (const QAction *action : {std::as_const(m_rename), std::as_const(m_delete)}) {
        const QRect row = actionGeometry(const_cast<QAction *>(action));
        const QColor color = rowColor(action);
        const QRectF icon(row.left() + inset, row.center().y() - iconSize / 2.0 + 0.5, iconSize,
                          iconSize);
        paintIcon(painter, icon, action == m_delete ? glyph::deleteOutline : glyph::modeEdit,
                  iconSize, color);
        const int textLeft = row.left() + inset + iconSize + gap;
        painter.setPen(color);
        painter.drawText(QRect(textLeft, row.top(), row.right() - textLeft, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, action->text());
    }
}

} // namespace tavrik
