/*
 * Turns the server's answers to the two order commands into what the screen shows and whether the
 * order is read again. Each function tests the successful answers first, then the known refusals,
 * and returns at the first match. An unknown status ends in the last return, which shows the
 * server's message or, without one, the raw status. A dialog comes only with a refusal that has
 * details to give.
 */
#include "features/orders/presentation/command_outcome.h"

#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

namespace {

// A shortage of 3 with the unit "kg" for item A1 reads "• A1: 3 kg"; without a unit the line ends
// at the figure.
QString shortageLine(const BlockingMaterial &material, const DisplayFormats &formats)
{
    QString line = QStringLiteral("• ") + material.itemCode + QStringLiteral(": ") +
                   formats.decimal(material.physicalShortageQty);
    if (material.uom)
        line += QLatin1Char(' ') + *material.uom;
    return line;
}

} // namespace

CommandOutcome startProductionOutcome(const StartProductionResult &result, const QString &order,
                                      const AppLocalizations &l10n, const DisplayFormats &formats)
{
    if (result.started()) {
        return {result.toppedUp ? l10n.orderMaterialTransferred(order)
                                : l10n.orderProductionStarted(order),
                std::nullopt, true};
    }
    if (result.blocked()) {
        CommandOutcome::Dialog dialog{l10n.orderInsufficientMaterials(),
                                      result.message.value_or(l10n.orderNotEnoughMaterials()),
                                      {}};
        // An empty list of materials still gives the dialog, with its title and message alone.
        for (const BlockingMaterial &material : result.blockingMaterials)
            dialog.lines.append(shortageLine(material, formats));
        return {l10n.orderCannotStart(order), dialog, false};
    }
    if (result.status == QLatin1String("already_started"))
        return {l10n.orderProductionAlreadyStarted(order), std::nullopt, false};
    if (result.status == QLatin1String("nothing_to_start"))
        return {l10n.orderNothingToStart(order), std::nullopt, false};
    return {result.message.value_or(result.status), std::nullopt, false};
}

CommandOutcome createDeliveryOutcome(const DeliveryResult &result, const AppLocalizations &l10n)
{
    // Tested before the status, so a reply naming a note is never shown as a refusal.
    if (result.deliveryNote) {
        const QString &note = *result.deliveryNote;
        return {result.adjusted ? l10n.orderPartialDeliveryCreated(note)
                                : l10n.orderDeliveryNoteCreated(note),
                std::nullopt, true};
    }
    // Nothing was created by this call, yet it counts as complete, so the screen reads the order
    // again.
    if (result.status == QLatin1String("already_delivered"))
        return {result.message.value_or(l10n.orderAlreadyDelivered()), std::nullopt, true};
    if (result.status == QLatin1String("nothing_shippable") ||
        result.status == QLatin1String("blocked")) {
        // Without the server's reason a dialog would add nothing to the short message, so none is
        // made.
        if (!result.message)
            return {l10n.orderNothingToDeliver(), std::nullopt, false};
        return {*result.message,
                CommandOutcome::Dialog{l10n.orderCannotCreateDelivery(), *result.message, {}},
                false};
    }
    return {result.message.value_or(result.status), std::nullopt, false};
}

} // namespace tavrik
