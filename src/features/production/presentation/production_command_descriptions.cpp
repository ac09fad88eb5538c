/*
 * Gives production commands waiting in the outbox a title, an icon and detail lines. Each command
 * path gets its own describer: a start is covered by a table of parameter names and texts, while a
 * completion needs a function because its subject has fallbacks and a zero scrap is left out.
 */
#include "features/production/presentation/production_command_descriptions.h"

#include "core/design/theme/glyphs.h"
#include "features/outbox/presentation/queued_command_text.h"
#include "features/production/data/production_command_repository.h"

namespace tavrik {

namespace {

bool isZeroQuantity(const QString &quantity)
{
    bool isNumber = false;
    const double value = quantity.toDouble(&isNumber);
    return isNumber && value == 0;
}

// If none of the three parameters gives a subject, it stays empty and commandTitle() has to cope
// with that.
OutboxCommandInfo describeCompleteOperation(const PendingMutation &command,
                                            const AppLocalizations &l10n)
{
    const MethodParams &params = command.params;
    // The operation names the command; without one, the work order or the sales order does.
    std::optional<QString> subject = filledCommandParamText(params, "operation");
    if (!subject)
        subject = commandParamText(params, "work_order");
    if (!subject)
        subject = commandParamText(params, "sales_order");

    QStringList details;
    if (const auto workOrder = filledCommandParamText(params, "work_order"))
        details.append(l10n.outboxWorkOrderDetail(*workOrder));
    if (const auto completed = filledCommandParamText(params, "completed_qty"))
        details.append(l10n.outboxCompletedDetail(*completed));
    if (const auto scrap = filledCommandParamText(params, "scrap_qty");
        scrap && !isZeroQuantity(*scrap))
        details.append(l10n.outboxScrapDetail(*scrap));
    return {commandTitle(subject, &AppLocalizations::outboxCompleteOperationTitle, command, l10n),
            glyph::precisionManufacturing, details};
}

} // namespace

void describeProductionCommands(QueuedCommandDescriptions &descriptions)
{
    descriptions.add(ProductionCommandRepository::startPath,
                     describedBy({"sales_order", &AppLocalizations::outboxStartProductionTitle,
                                  glyph::precisionManufacturing, "item_code",
                                  &AppLocalizations::outboxItemDetail}));
    descriptions.add(ProductionCommandRepository::completeOperationPath, describeCompleteOperation);
}

} // namespace tavrik
