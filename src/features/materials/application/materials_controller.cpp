/*
 * Loads one page of materials for the paged list. The filter and the repository are both watched,
 * so a change in either makes the controller start over.
 */
#include "features/materials/application/materials_controller.h"

#include "features/materials/application/materials_filter_notifier.h"
#include "features/materials/data/materials_repository.h"

namespace tavrik {

QCoro::Task<ListPage<MaterialItem>> MaterialsController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const MaterialsFilter filter = ref.watch(materialsFilterProvider);
    const MaterialsRepository repository = ref.watch(materialsRepositoryProvider);
    std::optional<QString> kind;
    // The domain's kind is turned into the string the server knows; without one the request
    // carries no kind.
    if (filter.kind)
        kind = wireOf(*filter.kind);
    auto page =
        repository.fetchMaterials(offset, filter.query, filter.thickness, filter.colorFamily, kind);
    ListPage<MaterialItem> loaded = co_await std::move(page);
    // The page is passed through the shared paging rule before the list controller sees it.
    co_return pagedOnByFullPages(std::move(loaded));
}

NotifierProvider<MaterialsController> materialsControllerProvider("materialsController");

} // namespace tavrik
