#pragma once

#include <QList>
#include <QMenu>

namespace tavrik {

// The menu of a fact card: rows 48 high, each an icon and a label; a dangerous row (Delete) in
// the theme's error colour, icon and text alike.
class MemoryFactMenu : public QMenu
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

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Entry> m_entries;
    QList<QAction *> m_actions;
    bool m_painting = false;
};

} // namespace tavrik
