#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/customers/domain/customer.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// The customers on the company's server ("CRM Organization").
class CustomerRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString doctype = QStringLiteral("CRM Organization");

    explicit CustomerRepository(FrappeClient client);

    // One page, most recently changed first, whose organisation name contains the search when
    // something is left of it once trimmed.
    QCoro::Task<ListPage<Customer>> fetchPage(int offset, std::optional<QString> search) const;
    // The whole document.
    QCoro::Task<Customer> fetchOne(QString name) const;

    friend bool operator==(const CustomerRepository &, const CustomerRepository &) = default;

private:
    FrappeClient m_client;
};

extern Provider<CustomerRepository> customerRepositoryProvider;

} // namespace tavrik
