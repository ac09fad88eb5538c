/*
 * Lets the user pick a purchase order and sends its receipt. The watched list of orders drives
 * render(), which shows loading, failure, emptiness or the rows; the name of the chosen row then
 * goes to send(), whose result becomes the outcome the dialog reports.
 */
#include "features/warehouse/presentation/receive_delivery_dialog.h"

#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/warehouse/data/receiving_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

ReceiveDeliveryDialog::ReceiveDeliveryDialog(Container &container, QWidget *parent,
                                             CompletionAction completion, WriteRun *run)
    : PurchasingDialog(container, parent, std::nullopt, std::move(completion), 340, run)
{
    const auto l10n = container.read(appLocalizationsProvider);
    build(l10n->warehouseReceiveDeliveryTitle(), l10n->warehouseReceiveDelivery());
    // Started here and not in the base constructor, where a virtual call would not yet reach this
    // class's render().
    startWatching();
}

void ReceiveDeliveryDialog::render(WatchScope &scope, const AppLocalizations &l10n)
{
    const AsyncValue<QList<ReceivablePurchaseOrder>> orders =
        scope.watch(receivablePurchaseOrdersProvider);
    // With rows from an earlier reading, loading falls through and the rows stay.
    if (orders.isLoading() && !orders.hasValue())
        return showLoading();
    // A settled failure replaces even rows that are still held; retrying invalidates the provider
    // watched above.
    if (orders.hasError() && !orders.isLoading()) {
        return showFailure(orders.error(),
                           [this] { m_container.invalidate(receivablePurchaseOrdersProvider); });
    }
    const QList<ReceivablePurchaseOrder> *rows = orders.valueOrNull();
    if (!rows || rows->isEmpty())
        return showEmpty(l10n.warehouseNoDeliveriesPending(),
                         l10n.warehouseNoDeliveriesPendingMessage());
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    QList<ChoiceRowTexts> choices;
    for (const ReceivablePurchaseOrder &order : *rows)
        choices.append(orderRowTexts(order, l10n, *formats));
    showChoices(choices);
}

QCoro::Task<DialogOutcome> ReceiveDeliveryDialog::send(QString selection,
                                                       std::shared_ptr<const AppLocalizations> l10n)
{
    // The repository pointer and the by-value parameters live in the coroutine frame, so they stay
    // valid while the receipt is awaited.
    const std::shared_ptr<ReceivingRepository> repository =
        m_container.read(receivingRepositoryProvider);
    QCoro::Task<ReceiptResult> receipt = repository->receive(std::move(selection));
    const ReceiptResult result = co_await std::move(receipt);
    co_return receiptOutcome(result, *l10n);
}

} // namespace tavrik
