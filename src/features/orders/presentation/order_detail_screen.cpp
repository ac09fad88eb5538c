/*
 * Places an order's view in a record page and keeps the page's subtitle in step with the customer
 * of the order it watches.
 */
#include "features/orders/presentation/order_detail_screen.h"

#include "features/orders/application/order_providers.h"

namespace tavrik {

// The base class gets its copies of the name before m_name moves it away, since bases are
// initialised before members.
OrderDetailScreen::OrderDetailScreen(Container &container, Router &router, QString name,
                                     QWidget *parent)
    : RecordViewScreen(container, name, new OrderDetailView(container, router, name),
                       QStringLiteral("orderRefresh"), parent)
    , m_name(std::move(name))
{
    setObjectName(QStringLiteral("orderDetailScreen"));
    start();
}

void OrderDetailScreen::render()
{
    // The customer last known stays while the order is read again.
    const AsyncValue<SalesOrder> state = scope().watch(orderDetailProvider(m_name));
    // Without a value the subtitle is left as it is; an order with an empty customer clears it.
    if (const SalesOrder *order = state.valueOrNull())
        screen()->setSubtitle(order->customer.isEmpty() ? std::nullopt
                                                        : std::optional(order->customer));
}

} // namespace tavrik
