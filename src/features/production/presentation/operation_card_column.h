#pragma once

#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrik {

class OperationCard;

// The operations of a work order, a card each, for one reading after another: the card of an
// operation read again (known by its row name) is kept and shows the new reading in place, the
// cards of operations gone go, and new ones take their places in the order the server gives. The
// card or the button the keyboard focus is on stays the same widget, so the focus and the place
// the page is scrolled to stay with it.
class OperationCardColumn : public QWidget
{
    Q_OBJECT
public:
    // Makes the card of the operation of that row name.
    using MakeCard = std::function<OperationCard *(const QString &operation)>;

    // `language` marks the texts the cards are drawn with.
    OperationCardColumn(const void *language, MakeCard make, QWidget *parent = nullptr);

    // Whether the next reading is shown in this column: in the same language.
    bool continues(const void *language) const { return language == m_language; }

    // Shows the operations of the work order, in their order.
    void setOperations(const WorkOrder &order, const QList<WorkOrderOperation> &operations);
    // The work order read again: its quantity is what "Complete" proposes from.
    void setOrder(const WorkOrder &order);

    // The cards, in their order.
    QList<OperationCard *> cards() const;

private:
    const void *m_language;
    MakeCard m_make;
    QVBoxLayout *m_layout;
    QHash<QString, QPointer<OperationCard>> m_cards; // by key
    QList<WorkOrderOperation> m_operations;          // as last read
};

} // namespace tavrik
