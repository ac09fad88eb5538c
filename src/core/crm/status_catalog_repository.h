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
    // The stages of the server's rows, in their order. Loose: a name that is not a text (nor
    // a number) is empty, a type that is not a text is open, a position that is neither an
    // integer nor a decimal text in the range of int is 0.
    static StatusCatalog fromRows(const QList<QJsonObject> &rows);

    friend bool operator==(const StatusCatalogRepository &,
                           const StatusCatalogRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<StatusCatalogRepository> statusCatalogRepositoryProvider;

} // namespace tavrik
