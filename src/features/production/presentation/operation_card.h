#pragma once

#include "core/design/cards/app_card.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"
#include "features/production/presentation/complete_operation_dialog.h"

#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class CompleteOperationButton;
class Container;
class DisplayFormats;
class WriteRun;

// One operation of a work order as a card: its step number, title and state, the workstation,
// the quantities and the planned minutes, and "Complete" while the operation is open. A new
// reading of the operation is shown in place: the card and its button stay the same widgets, so
// the keyboard focus, the completion running from the button and the place the page is scrolled
// to stay with them. The card is bound to the operation's write run: the focus comes back to it
// after a completion that took its button away.
class OperationCard : public AppCard
{
    Q_OBJECT
public:
    struct Context
    {
        Container *container = nullptr;
        std::shared_ptr<const AppLocalizations> l10n;
        std::shared_ptr<const DisplayFormats> formats;
        // The work order's reload after a completion.
        OperationCompletedAction onCompleted;
    };

    OperationCard(Context context, WriteRun *run, QWidget *parent = nullptr);

    // Shows the operation as read now, of the work order as read now (its quantity is what
    // "Complete" proposes from).
    void setOperation(const WorkOrder &order, const WorkOrderOperation &operation);
    // "Complete"; none while the operation is done.
    CompleteOperationButton *completeButton() const { return m_button; }

private:
    QWidget *facts(const WorkOrderOperation &operation) const;
    void placeButton(const WorkOrder &order, const WorkOrderOperation &operation);

    Context m_context;
    QPointer<WriteRun> m_run;
    QVBoxLayout *m_layout;
    QWidget *m_facts = nullptr;
    QWidget *m_action; // the row "Complete" stands in, hidden without it
    QPointer<CompleteOperationButton> m_button;
};

} // namespace tavrik
