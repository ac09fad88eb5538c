// The rows of a status DocType list ("CRM Lead Status", "CRM Deal Status") as the server sends
// them, read into the catalogue that resolves a record's stored status.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/crm/status_catalog_repository.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<QJsonObject> rows;
    try {
        rows = FrappeClient::listRows(HttpResponse{200, {}, bytesOf(data, size)}.json());
    } catch (const ServerFailure &) {
        return 0;
    }
    const StatusCatalog catalog = StatusCatalogRepository::fromRows(rows);
    require(catalog.statuses().size() == rows.size(), "every row is a stage");
    for (const CrmStatus &status : catalog.statuses()) {
        // A record showing this stage finds it, colour and all.
        const CrmStatus resolved = catalog.resolve(status.name);
        require(resolved.name == status.name, "a stage resolves by its own name");
        statusIntentOf(resolved.type);
        crmStatusTypeWire(resolved.type);
    }
    return 0;
}
