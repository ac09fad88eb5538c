#pragma once

#include "core/design/controls/busy_button.h"
#include "core/design/overlays/write_dialog.h"
#include "features/production/domain/work_order_operation.h"
#include "l10n/number_prefill.h"

#include <QCoro/QCoroTask>

#include <functional>

class QPushButton;

namespace tavrik {

class Container;
class FormField;
class TextBlock;
class AppIcon;

// The caller's reload after a completion that changed something (or that waits in the queue).
using OperationCompletedAction = std::function<QCoro::Task<>()>;

// Reports an operation as done: the good quantity (what is still open, proposed) with the
// piece-rate preview under it, and the scrap quantity; both checked only on "Complete" (or
// Enter). The completion runs in the operation's write run (its own when none is given): from
// the press until the caller's reload has landed, both actions are disabled, the confirming
// button shows a ring, Esc does nothing and the controls bound to the run take no press. The
// answer is reported in the window's message area, noted before sending; a failure leaves the
// dialog open with what was typed; of an answer that arrives after the dialog has gone only a
// failure is shown.
class CompleteOperationDialog : public WriteDialog
{
    Q_OBJECT
public:
    CompleteOperationDialog(Container &container, QWidget *parent, QString workOrder,
                            WorkOrderOperation operation, double quantity,
                            OperationCompletedAction onCompleted, WriteRun *run = nullptr);

    FormField *goodField() const { return m_good; }
    FormField *scrapField() const { return m_scrap; }
    // The preview's text; empty while none is shown.
    QString previewText() const;
    QPushButton *completeButton() const { return m_complete; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isBusy() const;

    // Checks the fields and sends the completion; nothing while one runs. Ends with the run.
    QCoro::Task<> submit();

private:
    void updatePreview();

    Container &m_container;
    QString m_workOrder;
    WorkOrderOperation m_operation;
    OperationCompletedAction m_onCompleted;
    NumberPrefill m_goodPrefill;
    FormField *m_good;
    FormField *m_scrap;
    QWidget *m_preview;
    TextBlock *m_previewText;
    QPushButton *m_cancel;
    BusyButton *m_complete;
};

} // namespace tavrik
