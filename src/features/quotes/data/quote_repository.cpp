#include "features/quotes/data/quote_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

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

QCoro::Task<QList<Quote>> QuoteRepository::fetchPage(int offset, std::optional<QString> search,
                                                     std::optional<QuoteStatus> status) const
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), quoteStatusWire(*status)});
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        filters.append({QStringLiteral("customer_name"), QStringLiteral("like"),
                        QLatin1Char('%') + trimmed + QLatin1Char('%')});
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("transaction_date desc"),
                            offset, pageSize);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    QList<Quote> quotes;
    quotes.reserve(rows.size());
    for (const QJsonObject &row : rows)
        quotes.append(Quote::fromJson(row));
    co_return quotes;
}

Provider<QuoteRepository> quoteRepositoryProvider("quoteRepository", [](Ref &ref) {
    return QuoteRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
