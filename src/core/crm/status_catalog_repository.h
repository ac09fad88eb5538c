#pragma once

#include "core/api/frappe_client.h"
#include "core/crm/status_catalog.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// Reads the stages a company defined in a status DocType ("CRM Lead Status", "CRM Deal
// Status") from its server.
class StatusCatalogRepository
{
public:
    explicit StatusCatalogRepository(FrappeClient client);

    // Every stage in one request, in the server's order.
    QCoro::Task<StatusCatalog> fetch(QString doctype) const;

    friend bool operator==(const StatusCatalogRepository &,
                           const StatusCatalogRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<StatusCatalogRepository> statusCatalogRepositoryProvider;

} // namespace tavrik
