#include "core/crm/status_catalog_provider.h"

#include "core/api/frappe_exception.h"
#include "core/crm/status_catalog_repository.h"

namespace tavrik {

namespace {

QCoro::Task<StatusCatalog> loadCatalog(Ref ref, QString doctype)
{
    const StatusCatalogRepository repository = ref.watch(statusCatalogRepositoryProvider);
    try {
        co_return co_await repository.fetch(std::move(doctype));
    } catch (const PermissionFailure &) {
        // Without read access every stored status still shows, as an open stage.
        co_return StatusCatalog();
    }
}

} // namespace

AsyncProviderFamily<StatusCatalog, QString> statusCatalogProvider("statusCatalog", &loadCatalog,
                                                                  Lifetime::KeepAlive);

} // namespace tavrik
