/*
 * Supplies the shared purchasing button with what is specific to purchase orders. The constructor
 * passes icon, label and run to the base and keeps the rest; each call of open() builds a fresh
 * dialog from those kept values.
 */
#include "features/warehouse/presentation/create_purchase_order_button.h"

#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/warehouse/presentation/glyph.h"
#include "l10n/app_localizations.h"

namespace tavrik {

CreatePurchaseOrderButton::CreatePurchaseOrderButton(Container &container,
                                                     const AppLocalizations &l10n,
                                                     std::optional<QString> initialRequest,
                                                     CompletionAction completion, WriteRun *run,
                                                     QWidget *parent)
    : PurchasingButton(warehouseIcon(glyph::addShoppingCart, ThemeHost::current().colors().primary),
                       l10n.warehouseCreatePurchaseOrder(),
                       QStringLiteral("createPurchaseOrderButton"), QStringLiteral("outlined"), run,
                       parent)
    , m_container(container)
    , m_initial(std::move(initialRequest))
    , m_completion(std::move(completion))
{
}

CreatePurchaseOrderDialog *CreatePurchaseOrderButton::open()
{
    // The request and the completion are copied, not moved, so a later press starts from the same
    // values. run() gives null when none was given or the run has since been destroyed.
    auto *dialog = new CreatePurchaseOrderDialog(m_container, this, m_initial, m_completion, run());
    present(dialog);
    return dialog;
}

} // namespace tavrik
