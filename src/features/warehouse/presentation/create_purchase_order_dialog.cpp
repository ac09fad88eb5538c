/*
 * Fills the shared purchasing frame with the material requests that can be ordered and an optional
 * supplier field below them. The constructor makes the field, builds the frame and starts
 * watching; render() then maps the state of the requests to loading, failure, empty or the list.
 * On submission, send() reads the field and turns the repository's result into the dialog's
 * outcome.
 */
#include "features/warehouse/presentation/create_purchase_order_dialog.h"

#include "core/design/controls/text_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/warehouse/data/receiving_repository.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

CreatePurchaseOrderDialog::CreatePurchaseOrderDialog(Container &container, QWidget *parent,
                                                     std::optional<QString> initialRequest,
                                                     CompletionAction completion, WriteRun *run)
    : PurchasingDialog(container, parent, std::move(initialRequest), std::move(completion), 240,
                       run)
{
    const auto l10n = container.read(appLocalizationsProvider);
    // The field has to exist before startWatching(), because render() uses it without a null
    // check. It stays hidden until a list of choices gives it a place.
    m_supplier = new QLineEdit;
    m_supplier->setObjectName(QStringLiteral("purchasingSupplier"));
    m_supplier->setAccessibleName(l10n->warehouseSupplierOptional());
    m_supplier->hide();
    build(l10n->warehouseCreatePurchaseOrderTitle(), l10n->warehouseCreatePurchaseOrder());
    // Comes last: the frame must be built before content can go into it. The base is complete by
    // now, so its virtual call reaches the render() of this class.
    startWatching();
}

void CreatePurchaseOrderDialog::render(WatchScope &scope, const AppLocalizations &l10n)
{
    const AsyncValue<QList<OrderableMaterialRequest>> requests =
        scope.watch(orderableMaterialRequestsProvider);
    // The field outlives the content it sits in, so what was typed stays through a reload.
    m_supplier->hide();
    // Taking the field back before any branch returns keeps it from being deleted along with the
    // content that is about to be replaced.
    m_supplier->setParent(this);
    // Only a load with nothing to show gets the progress ring; a reload that still has a value
    // goes on to list the earlier rows.
    if (requests.isLoading() && !requests.hasValue())
        return showLoading();
    // An error counts only once loading has ended, so a retry under way does not show the old
    // failure again. A settled error wins over rows that are still held.
    if (requests.hasError() && !requests.isLoading()) {
        return showFailure(requests.error(),
                           [this] { m_container.invalidate(orderableMaterialRequestsProvider); });
    }
    const QList<OrderableMaterialRequest> *rows = requests.valueOrNull();
    if (!rows || rows->isEmpty())
        return showEmpty(l10n.warehouseNoMaterialRequests(),
                         l10n.warehouseNoMaterialRequestsMessage());
    QList<ChoiceRowTexts> choices;
    for (const OrderableMaterialRequest &request : *rows)
        choices.append(requestRowTexts(request, l10n));
    // The field moves into the new content; the old content is deleted without it.
    auto *field = new QWidget;
    auto *fieldLayout = new QVBoxLayout(field);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->setSpacing(4);
    // The label stays above the field once something is typed.
    auto *label = new TextBlock(l10n.warehouseSupplierOptional(), TextRole::labelMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    fieldLayout->addWidget(label);
    fieldLayout->addWidget(m_supplier);
    // Undoes the explicit hide() above; without it the field would stay hidden even when its new
    // parent is shown.
    m_supplier->show();
    showChoices(choices, field);
}

QCoro::Task<DialogOutcome>
CreatePurchaseOrderDialog::send(QString selection, std::shared_ptr<const AppLocalizations> l10n)
{
    // Blank input means no supplier: "   " becomes nullopt, while " Oak " is sent as "Oak". The
    // text is read before the first co_await, since the dialog may be gone when the answer
    // arrives.
    const QString typed = m_supplier->text().trimmed();
    const std::optional<QString> supplier =
        typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
    const std::shared_ptr<ReceivingRepository> repository =
        m_container.read(receivingRepositoryProvider);
    QCoro::Task<PurchaseOrderResult> order = repository->order(std::move(selection), supplier);
    // From here on only the result and l10n are used; both live in the coroutine's frame, so no
    // member is touched after the wait.
    const PurchaseOrderResult result = co_await std::move(order);
    co_return purchaseOrderOutcome(result, *l10n);
}

} // namespace tavrik
