/*
 * Reads quotes page by page, latest transaction date first. An optional state and search text
 * become filters of one query, which is sent with the client the repository was made with.
 */
#include "features/quotes/data/quote_repository.h"

#include "core/api/http_client_providers.h"
#include "core/crm/crm_records.h"

namespace tavrik {

namespace {

// The fields requested for each quote in the list; one that is not named here is not asked for.
const QStringList listFields{
    QStringLiteral("name"),       QStringLiteral("status"),
    QStringLiteral("docstatus"),  QStringLiteral("customer_name"),
    QStringLiteral("party_name"), QStringLiteral("transaction_date"),
    QStringLiteral("valid_till"), QStringLiteral("grand_total"),
    QStringLiteral("currency"),   QStringLiteral("total_qty"),
};

} // namespace

QuoteRepository::QuoteRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

// The offset counts quotes, not pages: at 20 a page, 40 starts the third page.
QCoro::Task<ListPage<Quote>> QuoteRepository::fetchPage(int offset, std::optional<QString> search,
                                                        std::optional<QuoteStatus> status) const
{
    QList<FrappeFilter> filters;
    // Without a state no condition is added, so quotes in every state match.
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), quoteStatusWire(*status)});
    appendContainsFilter(filters, QStringLiteral("customer_name"), search);
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("transaction_date desc"),
                            offset, pageSize);
    return fetchRecordPage<Quote>(m_client, doctype, query);
}

// Watching the client makes a new repository when the client changes.
Provider<QuoteRepository> quoteRepositoryProvider("quoteRepository", [](Ref &ref) {
    return QuoteRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
