/*
 * Turns a list of entries into menu rows and reports a pick by the entry's value, which also
 * serves as the action's object name, so the signal and the lookup share one key.
 */
#include "features/memory/presentation/memory_fact_menu.h"

namespace tavrik {

MemoryFactMenu::MemoryFactMenu(const QList<Entry> &entries, QWidget *parent)
    : IconMenu(parent)
{
    setObjectName(QStringLiteral("memoryFactMenu"));
    for (const Entry &entry : entries) {
        QAction *action = addRow(entry.icon, entry.label, entry.danger);
        action->setObjectName(entry.value);
        // The value is captured by copy: the entries need not outlive the constructor.
        connect(action, &QAction::triggered, this,
                [this, value = entry.value] { Q_EMIT chosen(value); });
        m_actions.append(action);
    }
}

QAction *MemoryFactMenu::action(const QString &value) const
{
    for (QAction *action : m_actions)
        if (action->objectName() == value)
            return action;
    return nullptr;
}

} // namespace tavrik
