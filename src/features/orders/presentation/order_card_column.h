#pragma once

#include "core/design/cards/app_card.h"
#include "features/orders/presentation/order_lines_card.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTimer;
class QVBoxLayout;

namespace tavrik {

// The content of an order's block (its work orders, its delivery notes) for one reading after
// another: either the block's empty state, made once, or a card for each record, kept by the
// record's name and updated in place when the block is read again. The card or the command the
// keyboard focus is on stays the same widget, so the focus, its press guard and the reader's
// place stay with it. Cards not yet drawn come a few at a time, one event-loop turn after
// another: a block of a hundred cards never holds a frame.
class OrderCardColumn : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString key; // the record's name
        QString title;
        std::optional<OrderLinesCard::Chip> chip;
        QList<OrderLinesCard::Line> lines;
        int spacing = 8;
        AppCard::Action onTap; // none: the card is not tappable
        QString cardName;      // the card's object name
    };

    // `language` marks the texts the column was drawn with.
    OrderCardColumn(const void *language, int gap, QWidget *parent = nullptr);

    // Whether the next reading is shown in this column: in the same language, and cards
    // following cards or an empty state following an empty state. From one to the other the
    // block is drawn anew (and waits for a write running in it).
    bool continues(const void *language, bool empty) const;

    // Shows the empty state `make` builds, unless it is shown already.
    void showEmpty(const std::function<QWidget *()> &make);
    // Shows a card for each entry, in their order: the cards of records already shown updated
    // in place, the others added in turns.
    void showCards(const QList<Entry> &entries);

    // The cards drawn so far, in their order.
    QList<AppCard *> cards() const;

private:
    AppCard *makeCard(const Entry &entry) const;
    // Adds a few of the cards not yet drawn, and the rest in the next turns.
    void addSome();
    // Puts the drawn cards in the order of the entries.
    void arrange();

    const void *m_language;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_empty;
    bool m_showsCards = false;
    QStringList m_order; // the keys, in their order
    QHash<QString, QPointer<AppCard>> m_cards;
    QList<Entry> m_waiting; // not yet drawn
    QTimer *m_turns;
};

} // namespace tavrik
