#include "features/warehouse/presentation/receiving_command_descriptions.h"

#include "core/design/theme/glyphs.h"
#include "features/outbox/presentation/queued_command_text.h"
#include "features/warehouse/data/receiving_repository.h"

namespace tavrik {

namespace {

OutboxCommandInfo describeReceipt(const PendingMutation &command, const AppLocalizations &l10n)
{
    return {commandTitle(commandParamText(command.params, "purchase_order"),
                         &AppLocalizations::outboxReceiveTitle, command, l10n),
            glyph::warehouse,
            {}};
}

OutboxCommandInfo describePurchaseOrder(const PendingMutation &command,
                                        const AppLocalizations &l10n)
{
    QStringList details;
    if (const auto supplier = filledCommandParamText(command.params, "supplier"))
        details.append(l10n.outboxSupplierDetail(*supplier));
    return {commandTitle(commandParamText(command.params, "material_request"),
                         &AppLocalizations::outboxPurchaseOrderTitle, command, l10n),
            glyph::warehouse, details};
}

OutboxCommandInfo describeDelivery(const PendingMutation &command, const AppLocalizations &l10n)
{
    return {commandTitle(commandParamText(command.params, "sales_order"),
                         &AppLocalizations::outboxDeliveryTitle, command, l10n),
            glyph::handshake,
            {}};
}

} // namespace

void describeReceivingCommands(QueuedCommandDescriptions &descriptions)
{
    descriptions.add(ReceivingRepository::receivePath, describeReceipt);
    descriptions.add(ReceivingRepository::orderPath, describePurchaseOrder);
    descriptions.add(ReceivingRepository::shipPath, describeDelivery);
}

} // namespace tavrik
