/*
 * Reads and updates leads through the API client by handing the lead doctype to the shared record
 * helpers. The list asks for a fixed set of fields under a filter, while a single lead is fetched
 * by its name alone. The provider at the end watches the client, so a new client gives a new
 * repository to those watching it.
 */
#include "features/leads/data/lead_repository.h"

#include "core/api/http_client_providers.h"
#include "core/crm/crm_records.h"

namespace tavrik {

namespace {

// Applies to the list only; a field that a list row needs must be named here to be requested.
const QStringList listFields{
    QStringLiteral("name"),         QStringLiteral("status"),    QStringLiteral("lead_name"),
    QStringLiteral("organization"), QStringLiteral("mobile_no"), QStringLiteral("email"),
    QStringLiteral("source"),       QStringLiteral("converted"), QStringLiteral("modified"),
};

// The status condition is added only when a status is given, but the one on converted is always
// there, so converted leads stay out of the list even with no filter set.
QList<FrappeFilter> filtersOf(const std::optional<QString> &search,
                              const std::optional<QString> &status)
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), *status});
    // The framework keeps the flag as the integer 0 or 1.
    filters.append({QStringLiteral("converted"), QStringLiteral("="), 0});
    appendContainsFilter(filters, QStringLiteral("lead_name"), search);
    return filters;
}

} // namespace

LeadRepository::LeadRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<Lead>> LeadRepository::fetchPage(int offset, std::optional<QString> search,
                                                      std::optional<QString> status) const
{
    // The most recently modified leads come first, and the page size is fixed here rather than
    // passed in by the caller.
    const FrappeQuery query(listFields, filtersOf(search, status), QStringLiteral("modified desc"),
                            offset, pageSize);
    return fetchRecordPage<Lead>(m_client, doctype, query);
}

QCoro::Task<Lead> LeadRepository::fetchOne(QString name) const
{
    return fetchRecord<Lead>(m_client, doctype, std::move(name));
}

QCoro::Task<> LeadRepository::updateStatus(QString name, QString status) const
{
    return setRecordStatus(m_client, doctype, std::move(name), std::move(status));
}

Provider<LeadRepository> leadRepositoryProvider("leadRepository", [](Ref &ref) {
    return LeadRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
