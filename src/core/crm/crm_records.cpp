/*
 * Builds a search filter for list queries and writes a record's status through the client's
 * generic method call.
 */
#include "core/crm/crm_records.h"

#include "core/api/method_params.h"

namespace tavrik {

void appendContainsFilter(QList<FrappeFilter> &filters, const QString &field,
                          const std::optional<QString> &search)
{
    const QString trimmed = search.value_or(QString()).trimmed();
    // Absent or blank text adds no filter, so the list keeps the conditions it had. Otherwise the
    // trimmed text may match anywhere: " acme " becomes "%acme%".
    if (!trimmed.isEmpty())
        filters.append(
            {field, QStringLiteral("like"), QLatin1Char('%') + trimmed + QLatin1Char('%')});
}

QCoro::Task<> setRecordStatus(FrappeClient client, QString doctype, QString name, QString status)
{
    MethodParams params{{QStringLiteral("doctype"), doctype},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("fieldname"), QStringLiteral("status")},
                        {QStringLiteral("value"), status}};
    auto request =
        client.callMethod(QStringLiteral("frappe.client.set_value"), std::move(params), true);
    co_await std::move(request);
}

} // namespace tavrik
