/*
 * Builds the button that opens the receiving dialog, reading its label and icon colour once at
 * construction and handing the completion and the run on to the dialog it presents.
 */
#include "features/warehouse/presentation/receive_delivery_button.h"

#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/warehouse/presentation/glyph.h"
#include "l10n/app_localizations.h"

namespace tavrik {

ReceiveDeliveryButton::ReceiveDeliveryButton(Container &container, const AppLocalizations &l10n,
                                             CompletionAction completion, WriteRun *run,
                                             QWidget *parent)
    : PurchasingButton(
          warehouseIcon(glyph::warehouse, ThemeHost::current().colors().onSecondaryContainer),
          l10n.warehouseReceiveDelivery(), QStringLiteral("receiveDeliveryButton"),
          QStringLiteral("tonal"), run, parent)
    , m_container(container)
    , m_completion(std::move(completion))
{
}

ReceiveDeliveryDialog *ReceiveDeliveryButton::open()
{
    // The completion is copied and not moved, because the button keeps it for the next dialog it
    // opens.
    auto *dialog = new ReceiveDeliveryDialog(m_container, this, m_completion, run());
    present(dialog);
    return dialog;
}

} // namespace tavrik
