/*
 * Reads a Sales Invoice row into an OrderInvoice, derives its status, label and intent, and
 * collects invoice names from invoice lines. Name, status and total are read strictly and fail on
 * a wrong type, whereas the posting date is lenient and is simply left out.
 */
#include "features/orders/domain/order_invoice.h"

#include "core/json/strict_json.h"
#include "l10n/app_localizations.h"

namespace tavrik {

OrderInvoiceStatus orderInvoiceStatusFromString(const QString &status)
{
    if (status.isEmpty())
        return OrderInvoiceStatus::notDrafted;
    // Trimming and lowering serve this comparison alone, so " Paid " counts as paid, while
    // "Overdue" falls through to drafted.
    if (status.trimmed().toLower() == QLatin1String("paid"))
        return OrderInvoiceStatus::paid;
    return OrderInvoiceStatus::drafted;
}

QString orderInvoiceStatusLabel(OrderInvoiceStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case OrderInvoiceStatus::notDrafted:
        return l10n.orderInvoiceNotIssued();
    case OrderInvoiceStatus::drafted:
        return l10n.orderInvoiceIssued();
    case OrderInvoiceStatus::paid:
        return l10n.orderInvoicePaid();
    }
    return {};
}

StatusIntent intentOf(OrderInvoiceStatus status)
{
    switch (status) {
    case OrderInvoiceStatus::notDrafted:
        return StatusIntent::info;
    case OrderInvoiceStatus::drafted:
        return StatusIntent::warning;
    case OrderInvoiceStatus::paid:
        return StatusIntent::success;
    }
    return StatusIntent::info;
}

OrderInvoice OrderInvoice::fromDoc(const QJsonObject &row)
{
    OrderInvoice invoice;
    // Leaves before the strict reads, so an empty row gives the default invoice with a total of 0.
    if (row.isEmpty())
        return invoice;
    const QString name = strictText(row, QStringLiteral("name"));
    // Keeps a missing or null name as nullopt, apart from an empty text that was really sent;
    // hasInvoice is false for both.
    if (!row.value(QLatin1String("name")).isUndefined() &&
        !row.value(QLatin1String("name")).isNull())
        invoice.name = name;
    invoice.total = strictNumber(row, QStringLiteral("grand_total")).value_or(0);
    invoice.status = orderInvoiceStatusFromString(strictText(row, QStringLiteral("status")));
    const QJsonValue posted = row.value(QLatin1String("posting_date"));
    if (posted.isString() && !posted.toString().isEmpty())
        invoice.postingDate = parseLooseDate(posted.toString());
    return invoice;
}

// Parents B, A, B give the list B, A. The linear contains check suits short lists such as the ten
// lines the repository asks for.
QStringList invoicesOfLines(const QList<QJsonObject> &lines)
{
    QStringList names;
    for (const QJsonObject &line : lines) {
        const QString parent = strictText(line, QStringLiteral("parent"));
        if (!parent.isEmpty() && !names.contains(parent))
            names.append(parent);
    }
    return names;
}

} // namespace tavrik
