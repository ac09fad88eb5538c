#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavrik {

// The menu of a card (a team member, a warehouse): a small popup of entries 48 px high, each an
// icon and a label, a dangerous one in the error colour. Arrow keys and Tab move between the
// entries, Enter or Space chooses one, Esc or a click outside closes it.
class CardMenu : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString value; // names the entry for tests and assistive technology
        char32_t icon;
        QString label;
        bool danger = false;
        std::function<void()> onChosen;
    };

    explicit CardMenu(QList<Entry> entries, QWidget *parent = nullptr);

    // Shows the menu with its top left (or, aligned right, its top right) corner at that point
    // of the screen, kept within the window.
    void popup(const QPoint &globalPosition, Qt::Alignment side = Qt::AlignLeft);
    // Runs an entry's action after the menu has closed.
    void choose(const QString &value);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QList<Entry> m_entries;
};

} // namespace tavrik
