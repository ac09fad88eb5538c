/*
 * Words the questions about deals for the server and leaves sending and reading to the shared
 * record helpers. Both list reads go through fetchList, which sets the fields, the order and the
 * page size, so they differ only in filters and offset.
 */
#include "features/deals/data/deal_repository.h"

#include "core/api/http_client_providers.h"
#include "core/crm/crm_records.h"

namespace tavrik {

namespace {

// "name" has to stay in the list, as Deal::fromJson throws without it. Deal fields not asked for
// here, such as the email, are empty in list rows; fetchOne reads the whole document.
const QStringList listFields{
    QStringLiteral("name"),      QStringLiteral("organization"), QStringLiteral("status"),
    QStringLiteral("next_step"), QStringLiteral("mobile_no"),    QStringLiteral("modified"),
};

} // namespace

DealRepository::DealRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<Deal>> DealRepository::fetchList(QList<FrappeFilter> filters, int offset) const
{
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("modified desc"), offset,
                            pageSize);
    return fetchRecordPage<Deal>(m_client, doctype, query);
}

QCoro::Task<ListPage<Deal>> DealRepository::fetchPage(int offset, std::optional<QString> search,
                                                      std::optional<QString> status) const
{
    QList<FrappeFilter> filters;
    // Without a status the rows of every stage come back; with one, it and the search must both
    // match.
    if (status)
        filters.append({QStringLiteral("status"), QStringLiteral("="), *status});
    appendContainsFilter(filters, QStringLiteral("organization"), search);
    auto page = fetchList(std::move(filters), offset);
    co_return co_await std::move(page);
}

QCoro::Task<QList<Deal>> DealRepository::fetchForOrganization(QString organization) const
{
    QList<FrappeFilter> filters{
        {QStringLiteral("organization"), QStringLiteral("="), std::move(organization)}};
    // Offset 0 makes this the first page, and only its rows are handed on, so a caller cannot tell
    // whether more deals exist.
    auto page = fetchList(std::move(filters), 0);
    const ListPage<Deal> read = co_await std::move(page);
    co_return read.rows;
}

QCoro::Task<Deal> DealRepository::fetchOne(QString name) const
{
    return fetchRecord<Deal>(m_client, doctype, std::move(name));
}

QCoro::Task<> DealRepository::updateStatus(QString name, QString status) const
{
    return setRecordStatus(m_client, doctype, std::move(name), std::move(status));
}

Provider<DealRepository> dealRepositoryProvider("dealRepository", [](Ref &ref) {
    return DealRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
