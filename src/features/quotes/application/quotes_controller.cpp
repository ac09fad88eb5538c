#include "features/quotes/application/quotes_controller.h"

#include "features/quotes/application/quote_filter_notifier.h"
#include "features/quotes/data/quote_repository.h"

namespace tavrik {

QCoro::Task<ListPage<Quote>> QuotesController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const QuoteFilter filter = ref.watch(quoteFilterProvider);
    const QuoteRepository repository = ref.watch(quoteRepositoryProvider);
    auto page = repository.fetchPage(offset, filter.search, filter.status);
    co_return co_await std::move(page);
}

NotifierProvider<QuotesController> quotesControllerProvider("quotesController");

} // namespace tavrik
