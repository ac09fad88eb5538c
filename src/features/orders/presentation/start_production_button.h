#pragma once

#include "core/design/controls/busy_button.h"
#include "features/orders/presentation/order_command_action.h"

namespace tavrik {

class Container;

// "Start production" for one sales order. A queued start reads nothing again; a start that
// went through runs the placing screen's completion.
class StartProductionButton : public BusyButton
{
    Q_OBJECT
public:
    StartProductionButton(Container &container, const QString &order,
                          OrderCommandAction::Completion completion, QWidget *parent = nullptr);

    OrderCommandAction *action() const { return m_action; }

private:
    OrderCommandAction *m_action;
};

// The start command of an order without a button: for a list that draws the button itself.
OrderCommandAction *makeStartProductionAction(Container &container, QWidget *host,
                                              const QString &order,
                                              OrderCommandAction::Completion completion);

} // namespace tavrik
