/*
 * Drives the deals list against a scripted site, from the replies through the cards to the queries
 * it sends and the route it opens. The fixture registers the statuses, a test scripts the list
 * path, and show() builds the screen; waitForFace() then holds the test until the list shows rows,
 * its empty view or an error. Requests to the list path are counted as a test goes on, so each
 * step must cause exactly the one request it is meant to.
 */
#include "features/deals/presentation/deals_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/states/error_view.h"
#include "core/navigation/router.h"
#include "features/deals/application/deal_providers.h"

#include "features/deals/deals_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::deals_screen_test {

using test::dealsPath;
using test::FakeReply;
using Face = PagedListViewBase::Face;

class DealsScreenTest : public test::LeadsTest
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        site.on("GET", test::dealStatusPath, FakeReply::data(test::dealStatuses()));
    }

    DealsScreen &show()
    {
        screen = std::make_unique<DealsScreen>(*container, router);
        screen->resize(420, 700);
        screen->show();
        return *screen;
    }

    // Reaches through the screen, so show() must have run before this or waitForFace() is used.
    PagedListView<DealCard> &list() { return *screen->list(); }

    bool waitForFace(Face face)
    {
        return test::waitUntil([&] { return list().face() == face; });
    }

    // Text blocks come first and buttons after them in square brackets, whatever their places on
    // the screen, as in "[Refresh]".
    QStringList viewTexts(QWidget *view) const
    {
        QStringList texts;
        for (const TextBlock *block : view->findChildren<TextBlock *>())
            texts << block->text();
        for (const QPushButton *button : view->findChildren<QPushButton *>())
            texts << "[" + button->text() + "]";
        return texts;
    }

    // Declared before the screen, so it is destroyed after the screen that was built with it.
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
    std::unique_ptr<DealsScreen> screen;
};

TEST_F(DealsScreenTest, ShowsDealCardsWithTheirStages)
{
    // The second row has an empty organisation and status: its title becomes a dash and its status
    // label is absent, not an empty text.
    QJsonArray rows{test::dealRow("D1", "Won", "Tavrik LLP"), test::dealRow("D2", "", "")};
    site.on("GET", dealsPath, FakeReply::data(rows));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // Rows can show before the statuses have arrived, so the intent is waited for separately.
    ASSERT_TRUE(test::waitUntil(
        [&] { return list().items().at(0).row.statusIntent == StatusIntent::success; }));
    const QList<DealCard> &cards = list().items();
    EXPECT_EQ(cards[0].row.title, "Tavrik LLP");
    EXPECT_EQ(cards[0].row.subtitle, "Send the drawings");
    EXPECT_EQ(cards[0].row.statusLabel, "Won");
    ASSERT_EQ(cards[0].row.meta.size(), 1u);
    EXPECT_EQ(cards[0].row.meta[0].label, "+7 701 555 1234");
    EXPECT_EQ(cards[1].row.title, "\u2014") << "no organisation";
    EXPECT_EQ(cards[1].row.statusLabel, std::nullopt);

    test::drainEvents();
    list().rowsView()->setFocus();
    // Index 1 is the second card, D2, so Return must open that deal and not the first one.
    list().rowsView()->setCurrentIndex(list().model()->index(1, 0));
    QTest::keyClick(list().rowsView(), Qt::Key_Return);
    EXPECT_EQ(router.currentLocation().toString(), "/sales/deal/D2");
}

TEST_F(DealsScreenTest, AStageAndASearchAreBothSent)
{
    site.on("GET", dealsPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    // The sheet offers the stages of this catalogue, so it must have loaded before the filter
    // button is clicked.
    ASSERT_TRUE(test::waitUntil([&] {
        const AsyncValue<StatusCatalog> catalog = container->read(dealStatusCatalogProvider);
        return catalog.hasValue() && !catalog.isLoading();
    }));
    screen->section()->filterButton()->click();
    FilterSheet *sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = test::openSheetOver(screen.get())); }));
    QStringList offered;
    for (FilterTile *tile : sheet->tiles())
        offered << tile->text();
    EXPECT_EQ(offered, (QStringList{"All", "Qualification", "Negotiation", "Won", "Lost"}));
    for (FilterTile *tile : sheet->tiles())
        if (tile->text() == "Won")
            tile->click();
    // The first request was the opening load, the second comes from the stage. The search makes
    // the third, and clearing the filter the fourth.
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(dealsPath).size() == 2; }));

    // Two keys, one request: had "a" been sent by itself, the third request would carry "%a%" and
    // the filter check below would fail. The longer limit leaves time for the search to be sent.
    QTest::keyClicks(screen->section()->searchField()->edit(), "ab");
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(dealsPath).size() == 3; }, 10000));
    const test::RecordedRequest last = site.requestsTo(dealsPath).last();
    // The stage and the search travel as two conditions in one list, with the search text matched
    // anywhere in the organisation.
    EXPECT_EQ(last.queryValue("filters"),
              R"([["status","=","Won"],["organization","like","%ab%"]])");
    EXPECT_EQ(last.queryValue("order_by"), "modified desc");
    EXPECT_EQ(last.queryValue("fields"),
              R"(["name","organization","status","next_step","mobile_no","modified"])");
    EXPECT_EQ(last.queryValue("limit_page_length"), "20");

    ASSERT_TRUE(waitForFace(Face::empty));
    auto *empty = screen->findChild<ListEmptyView *>(QStringLiteral("dealsEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(viewTexts(empty), (QStringList{"Nothing here yet", "No matches for \"ab\"",
                                             "[Clear filter]", "[Refresh]"}));
    for (QPushButton *button : empty->findChildren<QPushButton *>())
        if (button->text() == "Clear filter")
            button->click();
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(dealsPath).size() == 4; }));
    // Clearing drops the stage and the search together, and the parameter is then left out
    // altogether, not sent as an empty list.
    EXPECT_EQ(site.requestsTo(dealsPath).last().queryValue("filters"), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] {
        // Looked up again on each try, since the empty view may be replaced when the list reloads.
        // Its text differs once no filter is set.
        auto *view = screen->findChild<ListEmptyView *>(QStringLiteral("dealsEmpty"));
        return view && viewTexts(view).contains("Nothing assigned to you yet");
    }));
}

// One unreadable row fails the whole page, even though D1 beside it is sound, and the user sees a
// general text instead of the message about the missing name.
TEST_F(DealsScreenTest, ARowWithoutItsNameFailsThePageWithTheGeneralText)
{
    QJsonArray rows{test::dealRow("D1", "Won", "Tavrik LLP"),
                    QJsonObject{{"organization", "Nameless"}}};
    site.on("GET", dealsPath, FakeReply::data(rows));
    show();
    ASSERT_TRUE(waitForFace(Face::error));
    auto *error = screen->findChild<ErrorView *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), "Something went wrong.");
    QPushButton *retry = nullptr;
    for (QPushButton *button : error->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            retry = button;
    ASSERT_NE(retry, nullptr);
    // The good reply must be in place before the click, because the retry reads the same path
    // again.
    site.on("GET", dealsPath, FakeReply::data(QJsonArray{test::dealRow("D1", "Won", "Tavrik")}));
    retry->click();
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(list().items().size(), 1);
}

} // namespace tavrik::test::deals_screen_test
