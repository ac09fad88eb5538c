#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/quotes/domain/quote.h"

namespace tavrik {

// The quote list, 20 quotes a page. It follows the filter: a new state or search starts again
// from the first page.
class QuotesController : public PagedListController<Quote>
{
protected:
    QCoro::Task<ListPage<Quote>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded), rebuilt with the
// session.
extern NotifierProvider<QuotesController> quotesControllerProvider;

} // namespace tavrik
