#pragma once

#include "core/design/controls/busy_button.h"
#include "features/orders/presentation/order_command_action.h"

namespace tavrik {

class Container;

// "Create delivery" for one sales order from the stock on hand. Unlike a start, a queued
// delivery and an order already delivered run the placing screen's completion too.
class CreateDeliveryButton : public BusyButton
{
    Q_OBJECT
public:
    CreateDeliveryButton(Container &container, const QString &order,
                         OrderCommandAction::Completion completion, QWidget *parent = nullptr);

    OrderCommandAction *action() const { return m_action; }

private:
    OrderCommandAction *m_action;
};

} // namespace tavrik
