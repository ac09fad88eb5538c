/*
 * Loads an order's invoice and sends the command that drafts one. The controller passes
 * orderInvoiceProvider(order) along with the command, so a draft shows up by loadInvoice() running
 * again; the JSON answer itself goes to the caller and is not merged into the loaded invoice.
 */
#include "features/orders/application/order_invoice_actions.h"

#include "core/state/state.h"
#include "features/orders/application/order_section_action.h"
#include "features/orders/data/order_invoice_repository.h"

namespace tavrik {

namespace {

QCoro::Task<OrderInvoice> loadInvoice(Ref ref, QString order)
{
    // The watch comes before the first suspension and makes the invoice depend on the repository,
    // not just use it once.
    const OrderInvoiceRepository repository = ref.watch(orderInvoiceRepositoryProvider);
    QCoro::Task<OrderInvoice> request = repository.fetchInvoice(std::move(order));
    co_return co_await std::move(request);
}

} // namespace

AsyncProviderFamily<OrderInvoice, QString> orderInvoiceProvider("orderInvoice", &loadInvoice,
                                                                Lifetime::AutoDispose);

OrderInvoiceActionsController::OrderInvoiceActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<QJsonObject> OrderInvoiceActionsController::draft(QString order) const
{
    return runSectionCommand(
        m_container, &orderInvoiceRepositoryProvider,
        [order](const OrderInvoiceRepository &repository) {
            return repository.draftInvoice(order);
        },
        orderInvoiceProvider(order));
}

Provider<OrderInvoiceActionsController>
    orderInvoiceActionsProvider("orderInvoiceActions", [](Ref &ref) {
        return OrderInvoiceActionsController(&ref.container());
    });

} // namespace tavrik
