#pragma once

#include "core/json/loose_date.h"
#include "core/status/status_intent.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

class AppLocalizations;

// Where the order's invoice stands.
enum class OrderInvoiceStatus { notDrafted, drafted, paid };

// Missing or empty → notDrafted; "paid" (trimmed, any case) → paid; any other text → drafted.
OrderInvoiceStatus orderInvoiceStatusFromString(const QString &status);
QString orderInvoiceStatusLabel(OrderInvoiceStatus status, const AppLocalizations &l10n);
StatusIntent intentOf(OrderInvoiceStatus status);

// The order's newest sales invoice that is not cancelled; the empty invoice when there is none.
struct OrderInvoice
{
    std::optional<QString> name;
    double total = 0; // in tenge
    OrderInvoiceStatus status = OrderInvoiceStatus::notDrafted;
    std::optional<LooseDate> postingDate;

    bool hasInvoice() const { return name && !name->isEmpty(); }

    // A Sales Invoice row; an empty row is the empty invoice. `name` and `status` must be texts
    // and `grand_total` a number when present: another type fails the read (JsonTypeError).
    static OrderInvoice fromDoc(const QJsonObject &row);

    friend bool operator==(const OrderInvoice &, const OrderInvoice &) = default;
};

// The distinct invoices of invoice lines, in first-seen order; a line without one is skipped,
// a `parent` that is not a text fails the read (JsonTypeError).
QStringList invoicesOfLines(const QList<QJsonObject> &lines);

} // namespace tavrik
