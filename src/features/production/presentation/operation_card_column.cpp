#include "features/production/presentation/operation_card_column.h"

#include "core/design/layout/focus_place.h"
#include "core/design/layout/keyed_widgets.h"
#include "core/design/layout/retire_widget.h"
#include "features/production/presentation/operation_card.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardGap = 8;

} // namespace

OperationCardColumn::OperationCardColumn(const void *language, MakeCard make, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_make(std::move(make))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(cardGap);
}

void OperationCardColumn::setOperations(const WorkOrder &order,
                                        const QList<WorkOrderOperation> &operations)
{
    m_operations = operations;
    QList<QWidget *> inOrder;
    QHash<QString, QPointer<OperationCard>> kept;
    QHash<QString, int> seen;
    bool added = false;
    for (const WorkOrderOperation &operation : operations) {
        // Two rows of one name (a server's slip) still get a card each.
        QString key = operation.name;
        if (const int before = seen[key]++; before > 0)
            key += QLatin1Char('\n') + QString::number(before);
        OperationCard *card = m_cards.value(key);
        if (!card) {
            card = m_make(operation.name);
            added = true;
        }
        card->setOperation(order, operation);
        kept.insert(key, card);
        inOrder.append(card);
    }
    // The operations gone from the reading take their cards with them; a focus on one waits
    // in the column instead of going down the chain to another operation's button.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        OperationCard *card = it.value();
        if (!card || kept.contains(it.key()))
            continue;
        if (card->isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
        m_layout->removeWidget(card);
        retireWidget(card);
    }
    m_cards = kept;
    // Moved within the column, a card keeps its parent: it is neither hidden nor handed a new
    // place in the Tab order, so the focus on it stays.
    arrangeWidgets(m_layout, inOrder, 0);
    // New cards joined the window's Tab order at its end: Tab goes from the column's cards on
    // to what is laid out below it.
    if (added && parentWidget())
        FocusPlace::placeInTabOrder(this);
}

void OperationCardColumn::setOrder(const WorkOrder &order)
{
    setOperations(order, m_operations);
}

QList<OperationCard *> OperationCardColumn::cards() const
{
    QList<OperationCard *> shown;
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto *card = qobject_cast<OperationCard *>(m_layout->itemAt(i)->widget()))
            shown.append(card);
    return shown;
}

} // namespace tavrik
