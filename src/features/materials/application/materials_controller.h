#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/materials/domain/material_item.h"

namespace tavrik {

// The materials list, 20 a page. It follows the filter: any change starts again from the
// first page.
class MaterialsController : public PagedListController<MaterialItem>
{
protected:
    QCoro::Task<ListPage<MaterialItem>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (coming back shows the pages loaded), rebuilt with the session.
extern NotifierProvider<MaterialsController> materialsControllerProvider;

} // namespace tavrik
