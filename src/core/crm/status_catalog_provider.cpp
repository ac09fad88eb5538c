/*
 * Loads one status catalogue per DocType through the watched repository, and reduces its async
 * state to a plain value for callers that need no loading or error display.
 */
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

StatusCatalog catalogOrEmpty(const AsyncValue<StatusCatalog> &state)
{
    const StatusCatalog *loaded = state.valueOrNull();
    // The error is checked as well as the value, so a state that carries both still gives the
    // empty catalogue.
    if (!loaded || state.hasError())
        return {};
    return *loaded;
}

AsyncProviderFamily<StatusCatalog, QString> statusCatalogProvider("statusCatalog", &loadCatalog,
                                                                  Lifetime::KeepAlive);

} // namespace tavrik
