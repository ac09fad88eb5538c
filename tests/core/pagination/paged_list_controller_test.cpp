/*
 * Tests a list that loads page by page, against a server whose answers each test writes in
 * advance. Listening to numbersProvider fetches the first page; loadMore, refresh or a new filter
 * then fetch again, and every fetch ends in serve, which notes the request and takes the next
 * reply. The global server therefore ties the order of the calls to the order of the replies, and
 * has to be reset before each run. The tests look at the rows held, at hasMore and at the offsets
 * requested, above all when answers arrive late, fail or overtake one another.
 */
#include "core/pagination/paged_list_controller.h"
#include "core/state/state.h"

#include "support/wait_for.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>

using namespace tavrik;
using tavrik::test::awaitTask;
using tavrik::test::drainEvents;
using tavrik::test::waitUntil;

namespace {

struct PageFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The server as the tests script it: each fetch takes the next reply, after a short delay.
struct ScriptedServer
{
    struct Reply
    {
        // Positional initialisers fill these in order: {20, false, 30} is twenty rows after 30 ms,
        // {0, true, 5, true} a failure that is held back. A new field belongs at the end, or the
        // replies written below change their meaning.
        int rows = 0;
        bool fails = false;
        int delayMs = 5;
        bool held = false; // answers only once the test lets it
        // Rows other than offset, offset + 1 …: records merged into one row or left out.
        std::optional<QList<int>> values = std::nullopt;
        int served = -1; // records the answer covered, in the server's count; -1: its rows
        std::optional<qint64> total = std::nullopt;
    };
    std::deque<Reply> replies;
    bool heldReleased = false;
    std::vector<std::pair<int, QString>> requests; // offset, filter
};
// Global because the provider builds the controller itself, so fetchPage has no other way to a
// test's script. What is left in it would leak into the next run.
ScriptedServer server;

class FilterNotifier : public Notifier<QString>
{
public:
    QString build(Ref &) override { return QStringLiteral("all"); }
    void set(const QString &filter) { setState(filter); }
};
NotifierProvider<FilterNotifier> filterProvider("filter");

// Both arguments are taken by value, since the coroutine goes on after its caller has returned. A
// QCoro task runs at once up to its first co_await, so the request is noted and the reply taken
// while fetchPage is being called: replies match the order of asking, not of answering.
QCoro::Task<ListPage<int>> serve(int offset, QString filter)
{
    server.requests.emplace_back(offset, filter);
    // Copied before the pop, which would destroy it. With the script used up, a fetch gets an
    // empty page after 5 ms instead of an error, so an unplanned fetch shows only in
    // server.requests.
    const ScriptedServer::Reply reply =
        server.replies.empty() ? ScriptedServer::Reply{} : server.replies.front();
    if (!server.replies.empty())
        server.replies.pop_front();
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(reply.delayMs);
    co_await timer;
    // One flag lets go of all held replies together. Polling with a timer keeps the event loop
    // free for the other fetches meanwhile.
    while (reply.held && !server.heldReleased) {
        QTimer poll;
        poll.setSingleShot(true);
        poll.start(1);
        co_await poll;
    }
    // Thrown after the delay and the hold, so a failure can arrive late just like a page.
    if (reply.fails)
        throw PageFailure("no connection");
    QList<int> rows;
    for (int i = 0; i < reply.rows; ++i)
        rows.append(offset + i);
    if (reply.values)
        rows = *reply.values;
    // Without served, the page covers as many records as it has rows: {20} counts as 20, {7} as 7.
    co_return ListPage<int>{rows, reply.served < 0 ? rows.size() : reply.served, reply.total};
}

class NumbersController : public PagedListController<int>
{
protected:
    QCoro::Task<ListPage<int>> fetchPage(Ref ref, int offset, int) override
    {
        // The filter is read as the fetch begins, so a late answer still belongs to the old one.
        // Watching it, not merely reading it, is what makes the list start again when the filter
        // changes. The page size is ignored: the script decides how many rows come.
        return serve(offset, ref.watch(filterProvider));
    }
    // A number is one record, however many pages list it.
    bool sameRecord(const int &a, const int &b) const override { return a == b; }
};
NotifierProvider<NumbersController> numbersProvider("numbers");

class PagedListControllerTest : public ::testing::Test
{
protected:
    Container container;
    // Declared after container and so destroyed before it.
    Subscription keep;

    void SetUp() override { server = {}; }

    void start(std::deque<ScriptedServer::Reply> replies)
    {
        // The script must be in place before listen, which sets off the first fetch. start returns
        // once that fetch has answered; a failing first page would make awaitTask throw here.
        server.replies = std::move(replies);
        keep = container.listen(numbersProvider, [](const auto &) {});
        awaitTask(container.future(numbersProvider));
    }
    PagedList<int> list() { return container.read(numbersProvider).requireValue(); }
    NumbersController &controller() { return container.notifier(numbersProvider); }
};

} // namespace

TEST_F(PagedListControllerTest, AShortFirstPageIsTheWholeList)
{
    start({{7}});
    EXPECT_EQ(list().items.size(), 7);
    EXPECT_FALSE(list().hasMore);
    // With hasMore false, loadMore completes without asking, so the single request is the first
    // page.
    awaitTask(controller().loadMore());
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(PagedListControllerTest, LoadsFullPagesUntilOneComesBackShort)
{
    start({{20}, {20}, {0}});
    EXPECT_TRUE(list().hasMore);
    awaitTask(controller().loadMore());
    awaitTask(controller().loadMore());
    EXPECT_EQ(list().items.size(), 40);
    EXPECT_EQ(list().items.back(), 39);
    EXPECT_FALSE(list().hasMore);
    EXPECT_EQ(server.requests[1].first, 20) << "the offset is the number of rows held";
    EXPECT_EQ(server.requests[2].first, 40);
    awaitTask(controller().loadMore());
    EXPECT_EQ(server.requests.size(), 3u);
}

TEST_F(PagedListControllerTest, TwoQuickLoadMoresFetchOnePage)
{
    start({{20}, {20}});
    // The first call marks the list as loading before it returns, so the second finds the mark and
    // asks for nothing. That leaves two requests, the first page and one more, and 40 rows rather
    // than 60.
    auto first = controller().loadMore();
    EXPECT_TRUE(list().isLoadingMore);
    auto second = controller().loadMore();
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(list().items.size(), 40);
}

TEST_F(PagedListControllerTest, AFailedNextPageKeepsTheRowsStopsPagingAndRaises)
{
    // The second reply fails: the 20 rows stay, but hasMore turns false, so the next loadMore
    // leaves the count at two requests. Only refresh, starting at offset 0 with the third reply,
    // opens paging again, and the last reply brings the list to 23.
    start({{20}, {0, true}, {20}, {3}});
    EXPECT_THROW(awaitTask(controller().loadMore()), PageFailure);
    EXPECT_EQ(list().items.size(), 20);
    EXPECT_FALSE(list().hasMore);
    EXPECT_FALSE(list().isLoadingMore);
    awaitTask(controller().loadMore());
    EXPECT_EQ(server.requests.size(), 2u);

    awaitTask(controller().refresh());
    EXPECT_EQ(server.requests.back().first, 0);
    EXPECT_TRUE(list().hasMore);
    awaitTask(controller().loadMore());
    EXPECT_EQ(list().items.size(), 23);
}

TEST_F(PagedListControllerTest, LoadMoreWaitsForTheFirstPageAndPagesOnUnderAFailedRefresh)
{
    // The first page takes 30 ms, so loadMore is called while there are no rows to go on from, and
    // must not send a request of its own.
    server.replies = {{20, false, 30}};
    keep = container.listen(numbersProvider, [](const auto &) {});
    awaitTask(controller().loadMore());
    EXPECT_EQ(server.requests.size(), 1u);
    awaitTask(container.future(numbersProvider));

    server.replies = {{0, true}, {5}};
    // Unlike loadMore, a failed refresh does not throw: the failure is put in the list's state
    // beside the 20 rows. Paging then continues at offset 20 and the five new rows make 25.
    awaitTask(controller().refresh());
    EXPECT_TRUE(container.read(numbersProvider).hasError());
    awaitTask(controller().loadMore());
    ASSERT_EQ(server.requests.size(), 3u);
    EXPECT_EQ(server.requests.back().first, 20) << "on from the rows kept";
    EXPECT_EQ(list().items.size(), 25);
}

TEST_F(PagedListControllerTest, APageArrivingAfterARefreshIsDropped)
{
    // loadMore takes the 60 ms reply and refresh the 5 ms one, so the refresh answers first. The
    // late page has to be awaited before the check, or the test would pass merely because it had
    // not arrived yet.
    start({{20}, {20, false, 60}, {5, false, 5}});
    auto late = controller().loadMore();
    awaitTask(controller().refresh());
    awaitTask(std::move(late));
    EXPECT_EQ(list().items.size(), 5) << "the refreshed list, not the old one with a page added";
    EXPECT_FALSE(list().hasMore);
}

TEST_F(PagedListControllerTest, APageArrivingAfterANewFilterIsDropped)
{
    // The next page is held, not just slow, so it cannot answer before the new filter's five rows
    // are in, however long those take.
    start({{20}, {20, false, 5, true}, {5}});
    auto late = controller().loadMore();
    container.notifier(filterProvider).set(QStringLiteral("overdue"));
    awaitTask(container.future(numbersProvider));
    ASSERT_EQ(list().items.size(), 5);
    server.heldReleased = true; // the old filter's next page answers only now
    awaitTask(std::move(late));
    EXPECT_EQ(list().items.size(), 5) << "the overdue list, not the old filter's page added to it";
    EXPECT_FALSE(list().hasMore);
}

TEST_F(PagedListControllerTest, AFilterChangeStartsAgainFromTheFirstPage)
{
    start({{20}, {20}, {4}});
    awaitTask(controller().loadMore());
    container.notifier(filterProvider).set(QStringLiteral("overdue"));
    awaitTask(container.future(numbersProvider));
    EXPECT_EQ(list().items.size(), 4);
    // Offset 0 and not 40: the rows loaded under the old filter do not count for the new one.
    EXPECT_EQ(server.requests.back(), std::make_pair(0, QStringLiteral("overdue")));
}

TEST_F(PagedListControllerTest, ARefreshAnsweringAfterANewFilterLeavesTheNewList)
{
    start({{20}, {20, false, 5, true}, {4}});
    auto late = controller().refresh();
    container.notifier(filterProvider).set(QStringLiteral("overdue"));
    awaitTask(container.future(numbersProvider));
    ASSERT_EQ(list().items.size(), 4);
    server.heldReleased = true; // the old filter's refresh answers only now
    awaitTask(std::move(late));
    EXPECT_EQ(list().items.size(), 4) << "the overdue list, not the old filter's late one";
    EXPECT_FALSE(list().hasMore);
}

struct RefreshCase
{
    const char *name;
    std::deque<ScriptedServer::Reply> before; // the list's first reading
    int keptWhileLoading;                     // rows held while the refresh loads; -1: none
    int keptAfterFailure;                     // rows held beside the failure; -1: none
};

// A refresh keeps the rows it found while it loads and when it fails; a list without rows
// (empty, or failed) loads as a list read anew.
TEST_F(PagedListControllerTest, ARefreshKeepsTheRowsHeldWhileItLoadsAndWhenItFails)
{
    // The second case has two replies, the latter a held next page, so the refresh overtakes a
    // loadMore still on its way. The last case fails at its first reading and so enters the
    // refresh with an error and no rows.
    const RefreshCase cases[] = {
        {"rows", {{20}}, 20, 20},
        {"rows with the next page on its way", {{20}, {20, false, 5, true}}, 20, 20},
        {"empty", {{0}}, -1, -1},
        {"failed", {{0, true}}, -1, -1},
    };
    for (const RefreshCase &c : cases) {
        SCOPED_TRACE(c.name);
        server = {};
        server.replies = c.before; // before listening: the list is read as it starts
        Container fresh;
        Subscription listening = fresh.listen(numbersProvider, [](const auto &) {});
        // Only the case named failed throws here; its failure is the state the refresh starts
        // from.
        try {
            awaitTask(fresh.future(numbersProvider));
        } catch (const PageFailure &) {
        }
        NumbersController &numbers = fresh.notifier(numbersProvider);
        std::optional<QCoro::Task<>> nextPage;
        if (c.before.size() > 1)
            nextPage = numbers.loadMore(); // held: the refresh leaves it behind
        // Held and failing: the loading state lasts until the checks on it are done, and the same
        // refresh then shows what remains after a failure.
        server.replies.push_back({0, true, 5, true});
        auto refreshing = numbers.refresh();
        const AsyncValue<PagedList<int>> loading = fresh.read(numbersProvider);
        EXPECT_TRUE(loading.isLoading());
        EXPECT_EQ(loading.isRefreshing(), c.keptWhileLoading >= 0);
        EXPECT_EQ(loading.valueOrNull() ? int(loading.valueOrNull()->items.size()) : -1,
                  c.keptWhileLoading);
        if (const PagedList<int> *held = loading.valueOrNull())
            EXPECT_FALSE(held->isLoadingMore) << "no footer for a page whose answer is dropped";
        server.heldReleased = true;
        awaitTask(std::move(refreshing));
        const AsyncValue<PagedList<int>> failed = fresh.read(numbersProvider);
        EXPECT_TRUE(failed.hasError());
        EXPECT_FALSE(failed.isLoading());
        EXPECT_EQ(failed.valueOrNull() ? int(failed.valueOrNull()->items.size()) : -1,
                  c.keptAfterFailure);
        // The flag has let the next page go too. Waiting for it here proves that its 20 rows
        // neither clear the failure nor join the rows kept.
        if (nextPage) {
            awaitTask(std::move(*nextPage));
            const AsyncValue<PagedList<int>> after = fresh.read(numbersProvider);
            EXPECT_TRUE(after.hasError()) << "the page left behind changes nothing";
            EXPECT_EQ(after.valueOrNull() ? int(after.valueOrNull()->items.size()) : -1,
                      c.keptAfterFailure);
        }
    }
}

// A new filter is another question: while its list loads, the rows of the old one are not what
// the list holds, also when a refresh of the old one was on its way.
TEST_F(PagedListControllerTest, ANewFilterDuringARefreshLoadsWithoutTheOldRows)
{
    // The refresh is held and the new filter's page needs 30 ms, so neither has answered when the
    // loading state is read.
    start({{20}, {20, false, 5, true}, {4, false, 30}});
    auto late = controller().refresh();
    ASSERT_TRUE(container.read(numbersProvider).isRefreshing());
    container.notifier(filterProvider).set(QStringLiteral("overdue"));
    EXPECT_TRUE(container.read(numbersProvider).isLoading());
    EXPECT_FALSE(container.read(numbersProvider).isRefreshing());
    server.heldReleased = true;
    awaitTask(std::move(late));
    awaitTask(container.future(numbersProvider));
    EXPECT_EQ(list().items.size(), 4);
}

namespace {

// Both ends are included: numbersFrom(0, 13) has 14 numbers. A last below first gives an empty
// list.
QList<int> numbersFrom(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

ScriptedServer::Reply answer(QList<int> rows, int served, std::optional<qint64> total = {})
{
    ScriptedServer::Reply reply;
    reply.values = std::move(rows);
    reply.served = served;
    reply.total = total;
    return reply;
}

struct PagingCase
{
    const char *name;
    std::deque<ScriptedServer::Reply> replies;
    std::vector<int> offsets; // asked for, in order
    QList<int> rows;          // held at the end, each once
    int loadMores;            // asked for by the user until the list ended
};

} // namespace

// Where the next page starts and where the list ends are the server's count, not the rows shown:
// a page whose rows were merged or left out goes on from where the server stopped, and only a
// page covering fewer records than asked, or reaching the server's total, ends the list.
TEST_F(PagedListControllerTest, PagesGoOnFromTheServersCountAndEndOnItsWord)
{
    // In the first case 14 rows stand for 20 records, so the next offset is 20, not 14; number 13
    // is on both pages and is held once, and the 7 records of the third page end the list. In the
    // third case the second page brings only the 4 already shown, so the same loadMore goes on to
    // offset 40: three requests, one call. The fourth does so during the first reading, with no
    // loadMore at all. In the fifth, 20 + 20 reaches the total of 40 and spares a further request.
    const PagingCase cases[] = {
        {"rows merged into one record",
         {answer(numbersFrom(0, 13), 20), answer(numbersFrom(13, 25), 20),
          answer(numbersFrom(26, 29), 7)},
         {0, 20, 40},
         numbersFrom(0, 29),
         2},
        {"rows left out",
         {answer(numbersFrom(0, 17), 20), answer(numbersFrom(18, 22), 5)},
         {0, 20},
         numbersFrom(0, 22),
         1},
        {"a page of rows shown already reads on",
         {answer(numbersFrom(0, 4), 20), answer({4}, 20), answer(numbersFrom(5, 6), 3)},
         {0, 20, 40},
         numbersFrom(0, 6),
         1},
        {"a first page of no row reads on",
         {answer({}, 20), answer(numbersFrom(0, 2), 3)},
         {0, 20},
         numbersFrom(0, 2),
         0},
        {"the total reached after a full page",
         {answer(numbersFrom(0, 19), 20, 40), answer(numbersFrom(20, 39), 20, 40)},
         {0, 20},
         numbersFrom(0, 39),
         1},
        {"a total beyond the rows shown",
         {answer(numbersFrom(0, 9), 20, 23), answer(numbersFrom(10, 12), 3, 23)},
         {0, 20},
         numbersFrom(0, 12),
         1},
    };
    for (const PagingCase &c : cases) {
        SCOPED_TRACE(c.name);
        server = {};
        server.replies = c.replies;
        Container fresh;
        Subscription listening = fresh.listen(numbersProvider, [](const auto &) {});
        awaitTask(fresh.future(numbersProvider));
        int loadMores = 0;
        // The limit of ten stops a list that never ends from hanging the test; the count is then
        // compared with the case, so such a list still fails.
        for (; fresh.read(numbersProvider).requireValue().hasMore && loadMores < 10; ++loadMores)
            awaitTask(fresh.notifier(numbersProvider).loadMore());
        std::vector<int> offsets;
        for (const auto &[offset, filter] : server.requests)
            offsets.push_back(offset);
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(fresh.read(numbersProvider).requireValue().items, c.rows);
        EXPECT_EQ(loadMores, c.loadMores);
    }
}
