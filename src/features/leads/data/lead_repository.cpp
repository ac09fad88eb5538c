#include "features/leads/data/lead_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

const QStringList listFields{
    QStringLiteral("name"),         QStringLiteral("status"),    QStringLiteral("lead_name"),
    QStringLiteral("organization"), QStringLiteral("mobile_no"), QStringLiteral("email"),
    QStringLiteral("source"),       QStringLiteral("converted"), QStringLiteral("modified"),
};

QList<FrappeFilter> filtersOf(const std::optional<QString> &search,
                              const std::optional<QString> &status)
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), *status});
    // The framework keeps the flag as the integer 0 or 1.
    filters.append({QStringLiteral("converted"), QStringLiteral("="), 0});
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        filters.append({QStringLiteral("lead_name"), QStringLiteral("like"),
                        QLatin1Char('%') + trimmed + QLatin1Char('%')});
    return filters;
}

} // namespace

LeadRepository::LeadRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<Lead>> LeadRepository::fetchPage(int offset, std::optional<QString> search,
                                                   std::optional<QString> status) const
{
    const FrappeQuery query(listFields, filtersOf(search, status), QStringLiteral("modified desc"),
                            offset, pageSize);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    QList<Lead> leads;
    leads.reserve(rows.size());
    for (const QJsonObject &row : rows)
        leads.append(Lead::fromJson(row));
    co_return leads;
}

QCoro::Task<Lead> LeadRepository::fetchOne(QString name) const
{
    const FrappeClient client = m_client;
    auto request = client.getDoc(doctype, std::move(name));
    const QJsonObject document = co_await std::move(request);
    co_return Lead::fromJson(document);
}

QCoro::Task<> LeadRepository::updateStatus(QString name, QString status) const
{
    MethodParams params{{QStringLiteral("doctype"), doctype},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("fieldname"), QStringLiteral("status")},
                        {QStringLiteral("value"), status}};
    const FrappeClient client = m_client;
    auto request =
        client.callMethod(QStringLiteral("frappe.client.set_value"), std::move(params), true);
    co_await std::move(request);
}

Provider<LeadRepository> leadRepositoryProvider("leadRepository", [](Ref &ref) {
    return LeadRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
