#pragma once

#include "features/production/presentation/complete_operation_dialog.h"

#include <QPointer>
#include <QPushButton>

namespace tavrik {

class Container;
class WriteRun;

// "Complete" on an open operation (a work order's, or one waiting at a workstation): a tonal
// button with a small icon that opens the completion dialog for it. Given the operation's write
// run, it is disabled while a completion of the operation runs, until its reload has landed.
class CompleteOperationButton : public QPushButton
{
    Q_OBJECT
public:
    CompleteOperationButton(Container &container, QString workOrder, WorkOrderOperation operation,
                            double quantity, OperationCompletedAction onCompleted,
                            WriteRun *run = nullptr, QWidget *parent = nullptr);

    // Opens the dialog over the window.
    CompleteOperationDialog *openDialog();
    // The operation as read again, and the quantity planned: a dialog opened from here on
    // proposes what is still open of it.
    void setOperation(WorkOrderOperation operation, double quantity);

private:
    void paintGlyph();

    Container &m_container;
    QString m_workOrder;
    WorkOrderOperation m_operation;
    double m_quantity;
    OperationCompletedAction m_onCompleted;
    QPointer<WriteRun> m_run;
};

} // namespace tavrik
