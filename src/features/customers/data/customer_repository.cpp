/*
 * Reads customers from the server, as pages of chosen fields for the list or as one whole document
 * by name, and leaves the requests and parsing to the shared record functions.
 */
#include "features/customers/data/customer_repository.h"

#include "core/api/http_client_providers.h"
#include "core/crm/crm_records.h"

namespace tavrik {

namespace {

// These match the keys Customer::fromJson reads; one left out here would be missing from list
// rows.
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

QCoro::Task<ListPage<Customer>> CustomerRepository::fetchPage(int offset,
                                                              std::optional<QString> search) const
{
    QList<FrappeFilter> filters;
    appendContainsFilter(filters, QStringLiteral("organization_name"), search);
    // The offset counts records, not pages: 20 starts at the 21st. A customer changed between two
    // reads moves to the front, so a row already shown can come again on the next page.
    const FrappeQuery query(listFields, std::move(filters), QStringLiteral("modified desc"), offset,
                            pageSize);
    return fetchRecordPage<Customer>(m_client, doctype, query);
}

QCoro::Task<Customer> CustomerRepository::fetchOne(QString name) const
{
    return fetchRecord<Customer>(m_client, doctype, std::move(name));
}

Provider<CustomerRepository> customerRepositoryProvider("customerRepository", [](Ref &ref) {
    return CustomerRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
