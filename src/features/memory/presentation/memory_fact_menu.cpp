#include "features/memory/presentation/memory_fact_menu.h"

#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tavrik {

namespace {

constexpr int rowHeight = 48;
constexpr int inset = 16;
constexpr int iconSize = 20;
constexpr int gap = 12;

// Only sizes the menu: paintEvent draws the rows' icons and texts.
QIcon placeholderIcon()
{
    QPixmap pixmap(iconSize, iconSize);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

MemoryFactMenu::MemoryFactMenu(const QList<Entry> &entries, QWidget *parent)
    : QMenu(parent)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("memoryFactMenu"));
    for (const Entry &entry : m_entries) {
        QAction *action = addAction(placeholderIcon(), entry.label);
        action->setObjectName(entry.value);
        connect(action, &QAction::triggered, this,
                [this, value = entry.value] { Q_EMIT chosen(value); });
        m_actions.append(action);
    }
    setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 %2px 0 %3px; }")
                      .arg(rowHeight)
                      .arg(inset + gap)
                      .arg(inset));
}

QAction *MemoryFactMenu::action(const QString &value) const
{
    for (QAction *action : m_actions)
        if (action->objectName() == value)
            return action;
    return nullptr;
}

void MemoryFactMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // The style sheet gives every row one text colour: the style paints only the backgrounds.
    if (m_painting) {
        option->text.clear();
        option->icon = QIcon();
    }
}

void MemoryFactMenu::paintEvent(QPaintEvent *event)
{
    m_painting = true;
    QMenu::paintEvent(event);
    m_painting = false;

    const AppTheme &theme = ThemeHost::current();
    QPainter painter(this);
    painter.setFont(font());
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        const QRect row = actionGeometry(m_actions.at(i));
        const QColor color = entry.danger ? theme.colors().error : theme.components().defaultText;
        const QRectF icon(row.left() + inset, row.center().y() - iconSize / 2.0 + 0.5, iconSize,
                          iconSize);
        paintIcon(painter, icon, entry.icon, iconSize, color);
        const int textLeft = row.left() + inset + iconSize + gap;
        painter.setPen(color);
        painter.drawText(QRect(textLeft, row.top(), row.right() - textLeft, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.label);
    }
}

} // namespace tavrik
