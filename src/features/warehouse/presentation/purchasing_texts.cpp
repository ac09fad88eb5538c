/*
 * Turns purchasing records and server results into the strings the dialogs show. The two row
 * builders gather only the parts that are present and join them afterwards, so a missing date or
 * share leaves no stray bullet. The two outcome builders pair a message with the flag that says
 * whether the caller's reload runs.
 */
#include "features/warehouse/presentation/purchasing_texts.h"

#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <QStringList>

namespace tavrik {

namespace {

const QString separator = QStringLiteral(" • ");

// A share already in percent, as a whole number and "%" in every language ("—" beyond the range
// of figures); none at 0 or below.
std::optional<QString> share(double percent)
{
    // Written as a negation so that NaN, which compares false with everything, also gives no
    // share.
    if (!(percent > 0))
        return std::nullopt;
    // Halves round away from zero: 12.5 reads "13%".
    const std::optional<qint64> whole = wholeFigure(percent, FigureRounding::halfAwayFromZero);
    return whole ? QString::number(*whole) + QLatin1Char('%') : noFigure;
}

} // namespace

ChoiceRowTexts requestRowTexts(const OrderableMaterialRequest &request,
                               const AppLocalizations &l10n)
{
    QStringList parts{request.name};
    if (request.requestedOn)
        parts.append(*request.requestedOn);
    if (const std::optional<QString> ordered = share(request.orderedPercent))
        parts.append(*ordered);
    // The name is filled in three places on purpose: as the value to send, as the title when no
    // date is known, and as the first part of the subtitle.
    return {request.name,
            request.neededOn ? l10n.materialRequestNeededDate(*request.neededOn) : request.name,
            parts.join(separator), std::nullopt};
}

ChoiceRowTexts orderRowTexts(const ReceivablePurchaseOrder &order, const AppLocalizations &l10n,
                             const DisplayFormats &formats)
{
    QStringList parts{order.name};
    if (order.expectedOn)
        parts.append(l10n.purchaseOrderExpectedDate(*order.expectedOn));
    if (const std::optional<QString> received = share(order.receivedPercent))
        parts.append(*received);
    std::optional<QString> amount;
    if (order.total > 0)
        amount = formats.tenge(order.total);
    return {order.name, order.supplier.value_or(order.name), parts.join(separator), amount};
}

DialogOutcome purchaseOrderOutcome(const PurchaseOrderResult &result, const AppLocalizations &l10n)
{
    if (result.purchaseOrder)
        return {l10n.purchaseOrderSuccess(*result.purchaseOrder), true};
    return {result.message.value_or(l10n.warehouseCannotCreatePurchaseOrder()), false};
}

DialogOutcome receiptOutcome(const ReceiptResult &result, const AppLocalizations &l10n)
{
    if (result.purchaseReceipt)
        return {l10n.receiveSuccess(*result.purchaseReceipt), true};
    // No receipt was made, yet the flag is true, so the caller's reload runs as it does after a
    // success.
    if (result.status == QLatin1String("nothing_outstanding"))
        return {result.message.value_or(l10n.warehouseNothingOutstanding()), true};
    return {result.message.value_or(l10n.warehouseCannotReceiveDelivery()), false};
}

} // namespace tavrik
