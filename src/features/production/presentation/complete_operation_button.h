#pragma once

#include "features/production/presentation/complete_operation_dialog.h"

#include <QPushButton>

namespace tavrik {

class Container;

// "Complete" on an open operation (a work order's, or one waiting at a workstation): a tonal
// button with a small icon that opens the completion dialog for it.
class CompleteOperationButton : public QPushButton
{
    Q_OBJECT
public:
    CompleteOperationButton(Container &container, QString workOrder, WorkOrderOperation operation,
                            double quantity, OperationCompletedAction onCompleted,
                            QWidget *parent = nullptr);

    // Opens the dialog over the window.
    CompleteOperationDialog *openDialog();

private:
    void paintGlyph();

    Container &m_container;
    QString m_workOrder;
    WorkOrderOperation m_operation;
    double m_quantity;
    OperationCompletedAction m_onCompleted;
};

} // namespace tavrik
