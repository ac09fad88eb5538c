#include "features/customers/data/customer_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

const QStringList listFields{
    QStringLiteral("name"),           QStringLiteral("organization_name"),
    QStringLiteral("industry"),       QStringLiteral("territory"),
    QStringLiteral("website"),        QStringLiteral("no_of_employees"),
    QStringLiteral("annual_revenue"), QStringLiteral("currency"),
    QStringLiteral("modified"),
};

} // namespace

CustomerRepository::CustomerRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<Customer>> CustomerRepository::fetchPage(int offset,
                                                           std::optional<QString> search) const
{
    QList<FrappeFilter> filters;
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        filters.append({QStringLiteral("organization_name"), QStringLiteral("like"),
                        QLatin1Char('%') + trimmed + QLatin1Char('%')});
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("modified desc"), offset,
                            pageSize);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    QList<Customer> customers;
    customers.reserve(rows.size());
    for (const QJsonObject &row : rows)
        customers.append(Customer::fromJson(row));
    co_return customers;
}

QCoro::Task<Customer> CustomerRepository::fetchOne(QString name) const
{
    const FrappeClient client = m_client;
    auto request = client.getDoc(doctype, std::move(name));
    const QJsonObject document = co_await std::move(request);
    co_return Customer::fromJson(document);
}

Provider<CustomerRepository> customerRepositoryProvider("customerRepository", [](Ref &ref) {
    return CustomerRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
