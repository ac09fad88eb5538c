#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/leads/domain/lead.h"

namespace tavrik {

// The lead list, 20 leads a page. It follows the filter: a new stage or search starts again
// from the first page.
class LeadsController : public PagedListController<Lead>
{
protected:
    QCoro::Task<ListPage<Lead>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded), rebuilt with the
// session.
extern NotifierProvider<LeadsController> leadsControllerProvider;

} // namespace tavrik
