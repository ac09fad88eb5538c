/*
 * Turns a queued command into a title, an icon and detail lines. describePendingMutation picks the
 * case by the command's path; each known path has a parameter that serves as the subject, which
 * titleOf puts into a localized title, and some add further parameters as details. A missing
 * subject or an unknown path leads to a fallback title made from the path.
 */
#include "features/outbox/presentation/describe_pending_mutation.h"

#include "core/design/theme/glyphs.h"
#include "features/production/data/production_command_repository.h"
#include "features/warehouse/data/receiving_repository.h"

#include <optional>

namespace tavrik {

namespace {

// A parameter in its text form; none when it is missing or null.
std::optional<QString> present(const MethodParams &params, const QString &name)
{
    const QJsonValue value = params.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Only a JSON string goes through toString, which would give an empty text for a number; other
    // values take their JSON form.
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(jsonText(value));
}

// A parameter's text when it is present and not empty.
std::optional<QString> nonEmpty(const MethodParams &params, const QString &name)
{
    auto text = present(params, name);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

// Compares by value, so "0", "0.0" and "0.000" are all zero. Text that is not a number is not
// zero, so its detail stays visible.
bool isZero(const QString &quantity)
{
    bool isNumber = false;
    const double value = quantity.toDouble(&isNumber);
    return isNumber && value == 0;
}

using Describe = QString (AppLocalizations::*)(const QString &) const;

// The describe argument points to the localized title method and is called only when there is a
// subject to give it.
QString titleOf(const std::optional<QString> &subject, Describe describe,
                const PendingMutation &command, const AppLocalizations &l10n)
{
    if (!subject || subject->isEmpty())
        return l10n.outboxCommandFallback(command.path);
    return (l10n.*describe)(*subject);
}

OutboxCommandInfo describeCompleteOperation(const PendingMutation &command,
                                            const AppLocalizations &l10n)
{
    const MethodParams &params = command.params;
    // The operation names the command; without one, the work order or the sales order does.
    std::optional<QString> subject = nonEmpty(params, "operation");
    if (!subject)
        subject = present(params, "work_order");
    if (!subject)
        subject = present(params, "sales_order");

    QStringList details;
    // Listed whether or not it is also the subject: without an operation, the work order stands in
    // both the title and the details.
    if (const auto workOrder = nonEmpty(params, "work_order"))
        details.append(l10n.outboxWorkOrderDetail(*workOrder));
    if (const auto completed = nonEmpty(params, "completed_qty"))
        details.append(l10n.outboxCompletedDetail(*completed));
    // Only scrap is dropped at zero: with completed_qty 0 and scrap_qty 0, the completed line
    // appears and the scrap line does not.
    if (const auto scrap = nonEmpty(params, "scrap_qty"); scrap && !isZero(*scrap))
        details.append(l10n.outboxScrapDetail(*scrap));
    return {titleOf(subject, &AppLocalizations::outboxCompleteOperationTitle, command, l10n),
            glyph::precisionManufacturing, details};
}

} // namespace

OutboxCommandInfo describePendingMutation(const PendingMutation &command,
                                          const AppLocalizations &l10n)
{
    const MethodParams &params = command.params;
    const QString &path = command.path;

    // Paths are matched whole against the repositories' constants. A command stored under a path
    // that none of them equals takes the last return.
    if (path == ProductionCommandRepository::startPath) {
        QStringList details;
        if (const auto item = nonEmpty(params, "item_code"))
            details.append(l10n.outboxItemDetail(*item));
        // An empty sales order needs no check here, since titleOf treats it like a missing one.
        return {titleOf(present(params, "sales_order"),
                        &AppLocalizations::outboxStartProductionTitle, command, l10n),
                glyph::precisionManufacturing, details};
    }
    if (path == ProductionCommandRepository::completeOperationPath)
        return describeCompleteOperation(command, l10n);
    if (path == ReceivingRepository::receivePath)
        return {titleOf(present(params, "purchase_order"), &AppLocalizations::outboxReceiveTitle,
                        command, l10n),
                glyph::warehouse,
                {}};
    if (path == ReceivingRepository::orderPath) {
        QStringList details;
        if (const auto supplier = nonEmpty(params, "supplier"))
            details.append(l10n.outboxSupplierDetail(*supplier));
        return {titleOf(present(params, "material_request"),
                        &AppLocalizations::outboxPurchaseOrderTitle, command, l10n),
                glyph::warehouse, details};
    }
    if (path == ReceivingRepository::shipPath)
        return {titleOf(present(params, "sales_order"), &AppLocalizations::outboxDeliveryTitle,
                        command, l10n),
                glyph::handshake,
                {}};
    // The path is the one thing known about such a command, so its parameters are not shown.
    return {l10n.outboxCommandFallback(path), glyph::refresh, {}};
}

} // namespace tavrik
