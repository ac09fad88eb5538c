#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_list_view_base.h"
#include "core/design/lists/paged_rows_view.h"

#include "listed_records.h"
#include "support/requests_settled.h"
#include "support/window_input.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// A list of every way the application reads one, where it stands and the tab it is on.
struct PagedListCase
{
    const char *name;
    const char *location;
    int tab; // -1: the page has no tabs
};

void PrintTo(const PagedListCase &c, std::ostream *os)
{
    *os << c.name;
}

// How the site meets F5: it answers, it holds the answer a while, or it fails.
enum class Refresh { answered, held, failed };

// The whole application's lists over 70 records, paged by 20, F5 pressed by the user.
class RefreshPastFirstPage
    : public ListedRecordsApplicationTest,
      public ::testing::WithParamInterface<std::tuple<PagedListCase, Refresh>>
{
protected:
    // While set, the first page's request is kept waiting (and noted) or answered 500.
    std::optional<Refresh> meetingFirstPage;
    std::optional<RecordedRequest> held;

    void SetUp() override
    {
        ListedRecordsApplicationTest::SetUp();
        for (int i = recordCount; i < 70; ++i)
            records.append(listedRecord(i));
    }

    FakeReply answer(const RecordedRequest &request) const override
    {
        const bool firstPage = request.queryValue("limit_start").value_or("0") == "0" &&
                               request.queryValue("offset").value_or("0") == "0";
        if (firstPage && meetingFirstPage == Refresh::failed)
            return FakeReply::failure(500, "OperationalError");
        if (firstPage && meetingFirstPage == Refresh::held) {
            const_cast<RefreshPastFirstPage *>(this)->held = request;
            return FakeReply::stall();
        }
        return ListedRecordsApplicationTest::answer(request);
    }

    // Presses End with the keyboard on the rows, as often as it takes for `rows` rows to be in.
    bool endUntil(PagedListViewBase &list, int rows)
    {
        for (int press = 0; press < 6 && list.model()->rowCount() < rows; ++press) {
            WindowInput::key(&list, Qt::Key_End);
            if (!waitUntilSettled(harness.site))
                return false;
            drainEvents();
        }
        return list.model()->rowCount() >= rows;
    }

    static QString lastRowText(const PagedListViewBase &list)
    {
        const int last = list.model()->rowCount() - 1;
        return list.model()->index(last, 0).data(Qt::DisplayRole).toString();
    }
};

} // namespace

// Scrolled with End to the list's third page, F5: answered, held a while, or failed, the user
// stays among the same rows at the same place, and End goes on to the list's last record. The
// list never drops to its first page, and paging never stops short of the server's end.
TEST_P(RefreshPastFirstPage, KeepsTheRowsThePlaceAndThePaging)
{
    const auto &[c, refresh] = GetParam();
    PagedListViewBase *list = openList(c.location, c.tab);
    ASSERT_NE(list, nullptr);
    PagedRowsView *rows = list->rowsView();
    rows->setFocus();
    ASSERT_TRUE(endUntil(*list, 60)) << list->model()->rowCount();
    ASSERT_EQ(list->model()->rowCount(), 60) << "End pressed twice reads the third page";
    const QScrollBar &bar = *rows->verticalScrollBar();
    const int place = bar.value();
    const QString lastBefore = lastRowText(*list);
    ASSERT_TRUE(lastBefore.contains("059")) << lastBefore.toStdString();

    meetingFirstPage = refresh;
    WindowInput::key(list, Qt::Key_F5);
    if (refresh == Refresh::held) {
        ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));
        drainEvents();
        EXPECT_EQ(list->model()->rowCount(), 60) << "the rows stay while the answer is awaited";
        EXPECT_EQ(bar.value(), place);
        meetingFirstPage.reset();
        harness.site.answerStalled(ListedRecordsApplicationTest::answer(*held));
    }
    ASSERT_TRUE(waitUntil([&] { return !list->isRefreshing(); }));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    drainEvents();
    meetingFirstPage.reset();
    EXPECT_EQ(list->model()->rowCount(), 60);
    EXPECT_EQ(lastRowText(*list), lastBefore);
    EXPECT_EQ(bar.value(), place) << "the user is where they were";

    ASSERT_TRUE(endUntil(*list, 70)) << "paging stopped at " << list->model()->rowCount();
    EXPECT_TRUE(lastRowText(*list).contains("069")) << lastRowText(*list).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RefreshPastFirstPage,
    ::testing::Combine(::testing::Values(PagedListCase{"Deals", "/sales", -1},
                                         PagedListCase{"Leads", "/sales?tab=leads", -1},
                                         PagedListCase{"Orders", "/orders", -1},
                                         PagedListCase{"WorkOrders", "/dashboard/production", 0},
                                         PagedListCase{"Stock", "/dashboard/production", 1},
                                         PagedListCase{"Materials", "/materials", -1},
                                         PagedListCase{"Hardware", "/hardware", -1}),
                       ::testing::Values(Refresh::answered, Refresh::held, Refresh::failed)),
    [](const auto &info) {
        const Refresh refresh = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + (refresh == Refresh::answered
                                                                ? "Answered"
                                                            : refresh == Refresh::held ? "Held"
                                                                                       : "Failed");
    });
