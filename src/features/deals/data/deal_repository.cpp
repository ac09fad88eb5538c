#include "features/deals/data/deal_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

const QStringList listFields{
    QStringLiteral("name"),      QStringLiteral("organization"), QStringLiteral("status"),
    QStringLiteral("next_step"), QStringLiteral("mobile_no"),    QStringLiteral("modified"),
};

} // namespace

DealRepository::DealRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<Deal>> DealRepository::fetchList(QList<FrappeFilter> filters, int offset) const
{
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("modified desc"), offset,
                            pageSize);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    QList<Deal> deals;
    deals.reserve(rows.size());
    for (const QJsonObject &row : rows)
        deals.append(Deal::fromJson(row));
    co_return deals;
}

QCoro::Task<QList<Deal>> DealRepository::fetchPage(int offset, std::optional<QString> search,
                                                   std::optional<QString> status) const
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), *status});
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        filters.append({QStringLiteral("organization"), QStringLiteral("like"),
                        QLatin1Char('%') + trimmed + QLatin1Char('%')});
    auto page = fetchList(std::move(filters), offset);
    co_return co_await std::move(page);
}

QCoro::Task<QList<Deal>> DealRepository::fetchForOrganization(QString organization) const
{
    QList<FrappeFilter> filters{
        {QStringLiteral("organization"), QStringLiteral("="), std::move(organization)}};
    auto page = fetchList(std::move(filters), 0);
    co_return co_await std::move(page);
}

QCoro::Task<Deal> DealRepository::fetchOne(QString name) const
{
    const FrappeClient client = m_client;
    auto request = client.getDoc(doctype, std::move(name));
    const QJsonObject document = co_await std::move(request);
    co_return Deal::fromJson(document);
}

QCoro::Task<> DealRepository::updateStatus(QString name, QString status) const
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

Provider<DealRepository> dealRepositoryProvider("dealRepository", [](Ref &ref) {
    return DealRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
