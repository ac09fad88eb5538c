/*
 * Answers one search text from three places at once and packs the answers into one result.
 * search() trims the text, starts one read per place through section(), then awaits them in turn.
 * section() turns a thrown failure into data, so a place that fails does not take the others down.
 * The typed text lives in its own notifier, apart from the results, which are a family keyed by
 * the text it is asked for.
 */
#include "features/search/application/global_search.h"

#include "features/orders/data/sales_order_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/warehouse/data/stock_repository.h"

namespace tavrik {

namespace {

constexpr int sectionSize = 5;

// Row has to be named by the caller, while Page and Read are deduced. read copies what it needs
// out of the page, which is gone once the section is returned.
template<typename Row, typename Page, typename Read>
QCoro::Task<SearchResultSection<Row>> section(QCoro::Task<Page> reading, Read read)
{
    SearchResultSection<Row> result;
    try {
        const Page page = co_await reading;
        read(page, result);
    } catch (...) {
        // Drops whatever read had filled in before it threw, so a section with an error has no
        // rows and a total of 0.
        result = {};
        result.error = std::current_exception();
    }
    co_return result;
}

QCoro::Task<GlobalSearchResults> search(Ref ref, QString query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        co_return GlobalSearchResults{};
    const SalesOrderRepository orders = ref.watch(salesOrderRepositoryProvider);
    const WorkOrderRepository workOrders = ref.watch(workOrderRepositoryProvider);
    const StockRepository stock = ref.watch(stockRepositoryProvider);

    // The three requests go out together: each task runs up to its request when made.
    QCoro::Task<SearchResultSection<SalesOrder>> ordersRead = section<SalesOrder>(
        orders.fetchPage(sectionSize, trimmed, 0),
        [](const ListPage<SalesOrder> &page, SearchResultSection<SalesOrder> &out) {
            out.items = page.rows;
            // The orders read when the server counts none.
            out.total = page.total.value_or(page.rows.size());
        });
    QCoro::Task<SearchResultSection<WorkOrder>> workOrdersRead = section<WorkOrder>(
        workOrders.fetchPage(sectionSize, trimmed, 0),
        [](const ListPage<WorkOrder> &page, SearchResultSection<WorkOrder> &out) {
            out.items = page.rows;
            // The total here is the number of rows on this page, not a count from the server.
            out.total = page.rows.size();
        });
    QCoro::Task<SearchResultSection<StockPosition>> stockRead =
        section<StockPosition>(stock.fetchStock(trimmed, 0, sectionSize),
                               [](const StockPage &page, SearchResultSection<StockPosition> &out) {
                                   out.items = page.items;
                                   out.total = page.total;
                               });

    GlobalSearchResults results;
    // Awaiting in turn takes no longer than the slowest read, as all three are already under way.
    results.orders = co_await ordersRead;
    results.workOrders = co_await workOrdersRead;
    results.stock = co_await stockRead;
    co_return results;
}

} // namespace

QString SearchQueryNotifier::build(Ref &ref)
{
    Q_UNUSED(ref);
    return {};
}

void SearchQueryNotifier::set(const QString &query)
{
    setState(query);
}

void SearchQueryNotifier::clear()
{
    setState(QString());
}

NotifierProvider<SearchQueryNotifier> searchQueryProvider("searchQuery", Lifetime::AutoDispose);

AsyncProviderFamily<GlobalSearchResults, QString> globalSearchResultsProvider("globalSearchResults",
                                                                              search);

} // namespace tavrik
