#pragma once

#include "core/design/overlays/icon_menu.h"

#include <QList>

namespace tavrik {

// The menu of a fact card: rows 48 high, each an icon and a label; a dangerous row (Delete) in
// the theme's error colour, icon and text alike.
class MemoryFactMenu : public IconMenu
{
    Q_OBJECT
public:
    struct Entry
    {
        QString value; // names the entry for tests
        char32_t icon;
        QString label;
        bool danger = false;
    };

    explicit MemoryFactMenu(const QList<Entry> &entries, QWidget *parent = nullptr);

    // The action of an entry, or null.
    QAction *action(const QString &value) const;

Q_SIGNALS:
    void chosen(const QString &value);

private:
    QList<QAction *> m_actions;
};

} // namespace tavrik
