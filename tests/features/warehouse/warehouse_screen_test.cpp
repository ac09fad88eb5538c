/*
 * Drives the warehouse screen as a user would, with keys, clicks and scrolling, against a fake
 * site that answers the stock query. A test registers its answers first, then shows the screen,
 * which asks for its list, and waits for a face or a phase before it looks at rows, texts, the
 * router or the recorded queries. Lists and balances are kept by the container and not by the
 * screen, so tests that need another language or a fresh list build a container of their own. The
 * later tests also check the layout in both themes and paging under servers that count pages
 * differently.
 */
#include "core/api/http_client_providers.h"
#include "core/api/retry_policy.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/search/recent_searches_notifier.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "features/warehouse/presentation/stock_item_card.h"
#include "features/warehouse/presentation/warehouse_screen.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "features/warehouse/stock_replies.h"
#include "support/fake_site.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/painted_pixels.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::warehouse_screen_test {

using Face = PagedListViewBase::Face;
using Phase = StockBalancesLook::Phase;

const QString stockRoute = "/api/method/" + StockRepository::stockPath;

// Not padded with zeros, so these codes differ from those of StockStandIn ("ITEM-0" against
// "ITEM-000") and the two must not be mixed in one test.
QString codeOf(int i)
{
    return QStringLiteral("ITEM-%1").arg(i);
}

// Searches the whole tree below the widget, hidden children included, so a caller that cares
// whether a text can be seen must check visibility itself. Text blocks come before labels, so the
// order says nothing about the position on screen.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const TextBlock *block : widget->findChildren<TextBlock *>())
        texts << block->text();
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Gives the first button whose text matches exactly, or null when there is none; tests use the
// null to show that a button is not offered.
QPushButton *buttonIn(const QWidget *widget, const QString &text)
{
    for (QPushButton *button : widget->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Holds one site, container and router for a test, and the screen built on them. The screen is
// declared last and so is destroyed first, while the container and router it was given still
// exist. The language is fixed to English because the tests compare visible texts.
class WarehouseScreenTest : public ThemedTest
{
protected:
    FakeSite site;
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         frappeClientProvider.overrideWithValue(clientOf(site))},
        retryPolicy};
    // Starts away from the warehouse, so that a later "/warehouse/…" location can only come from
    // opening an item.
    Router router{RouteTable::application(), {}, QStringLiteral("/dashboard/production")};
    ReducedMotion still{true};
    std::unique_ptr<WarehouseScreen> screen;

    // Lists `total` items, one position each, as many as asked for from the offset asked for;
    // a search for one item's exact code answers its three warehouses (one of them all zero).
    void serve(int total)
    {
        // The total is captured by value because the handler runs long after serve() has returned.
        site.on("GET", stockRoute, [total](const RecordedRequest &request) {
            const int offset = request.queryValue("offset").value_or("0").toInt();
            const int limit = request.queryValue("limit").value_or("20").toInt();
            const std::optional<QString> search = request.queryValue("search");
            QJsonArray rows;
            // Without a search the optional is empty and equals no code, so the loop adds nothing
            // and the page is built below. A search that matches no code gets an empty answer.
            for (int i = 0; i < total; ++i)
                if (search == codeOf(i))
                    rows = {stockRow(codeOf(i), "Склад А", 5, 5, 5),
                            stockRow(codeOf(i), "Цех", 12.5, 10, 0),
                            stockRow(codeOf(i), "Пусто", 0, 0, 3)};
            if (rows.isEmpty() && !search) {
                for (int i = offset; i < std::min(total, offset + limit); ++i) {
                    QJsonObject row = stockRow(codeOf(i), "Склад А", 5, 5);
                    row["item_name"] = QStringLiteral("Плита %1").arg(i);
                    rows.append(row);
                }
            }
            // A search reports its own rows as the total (3 for a known code), while the plain
            // list reports every item, which is what tells the screen whether another page
            // follows.
            return FakeReply::json(search ? stockReply(rows) : stockReply(rows, total));
        });
    }

    // May be called again within a test: the new screen is built before the old one is destroyed,
    // and both use the same container, so what that container has loaded is still there for the
    // new screen.
    WarehouseScreen &show(QSize size = {700, 800})
    {
        screen = std::make_unique<WarehouseScreen>(container, router);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    // False means the face did not come in time, so the result has to be asserted; otherwise the
    // test would go on to read rows that are not there.
    bool waitForFace(Face face)
    {
        return waitUntil([&] { return screen->list()->face() == face; });
    }

    // Counts only searches equal to the code. Requests for the list carry no search and are left
    // out, so the result shows how often a card asked for its balances.
    QList<RecordedRequest> balanceRequests(const QString &code) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : site.requestsTo(stockRoute))
            if (request.queryValue("search") == code)
                found << request;
        return found;
    }

    // Looks the row up anew at each call, which lets the conditions given to waitUntil see its
    // current state. The row must exist.
    const StockItemRow &rowAt(int row) const { return screen->list()->items().at(row); }

    // The rectangle is in the coordinates of the viewport, so the centre of a part laid out in it
    // can be clicked there directly. It is also how the tests measure a card's height.
    QRect boxOf(int row) const
    {
        PagedRowsView *view = screen->list()->rowsView();
        return view->boxOf(view->visualRect(view->model()->index(row, 0)));
    }

    // The key acts on the current row of the focused list, so both are set first. On a narrow
    // window this opens or closes the card; on a wide one it selects the item.
    void pressEnterOn(int row)
    {
        PagedRowsView *view = screen->list()->rowsView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
};

TEST_F(WarehouseScreenTest, ASearchGoesOutTrimmedAndBlanksAreQuotedNotSent)
{
    serve(0);
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(site.requestsTo(stockRoute).first().rawQuery, "limit=20&offset=0");
    EXPECT_TRUE(textsIn(screen->list()->currentView()).contains("Stock items appear here."));
    // With no filter set there is nothing to clear, so the empty list must not offer the button.
    EXPECT_EQ(buttonIn(screen->list()->currentView(), "Clear filter"), nullptr);

    QLineEdit *edit = screen->section()->searchField()->edit();
    edit->setFocus();
    edit->insert("  ДСП "); // keyClicks types ASCII only
    // The provider holds the text as typed, with its spaces, and trimming happens only on the way
    // to the query. The edit does not reach the provider at once, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return container.read(itemSearchProvider) == "  ДСП "; }, 3000));
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(stockRoute).size() == 2; }));
    const RecordedRequest searched = site.requestsTo(stockRoute).last();
    EXPECT_EQ(searched.queryValue("limit"), "20");
    EXPECT_EQ(searched.queryValue("offset"), "0");
    EXPECT_EQ(searched.queryValue("search"), "ДСП");
    // Enter is what is seen to store the search among the recent ones, and it is stored trimmed.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(container.read(recentSearchesProvider(QStringLiteral("warehouse"))),
              QStringList{"ДСП"});

    edit->selectAll();
    edit->insert("   ");
    ASSERT_TRUE(waitUntil([&] { return container.read(itemSearchProvider) == "   "; }, 3000));
    // The list was already empty before this search, so waiting for the empty face would prove
    // nothing; the quoted text is what tells the new state from the old. The widget is looked up
    // again at each try, because it may have been replaced meanwhile.
    ASSERT_TRUE(waitUntil([&] {
        QWidget *empty = screen->findChild<QWidget *>("stockListEmpty");
        return empty && empty->isVisible() && textsIn(empty).contains("No matches for \"   \"");
    }));
    // Blanks alone send no search parameter, so the query is the same as that of the unfiltered
    // list.
    EXPECT_EQ(site.requestsTo(stockRoute).last().rawQuery, "limit=20&offset=0");

    QPushButton *clear = buttonIn(screen->list()->currentView(), "Clear filter");
    ASSERT_NE(clear, nullptr);
    clear->click();
    // Clearing empties the provider and the field within the click itself, and only the list's new
    // text has to be waited for.
    EXPECT_EQ(container.read(itemSearchProvider), std::nullopt);
    EXPECT_EQ(edit->text(), "");
    ASSERT_TRUE(waitUntil([&] {
        QWidget *empty = screen->findChild<QWidget *>("stockListEmpty");
        return empty && empty->isVisible() && textsIn(empty).contains("Stock items appear here.");
    }));
}

TEST_F(WarehouseScreenTest, ACardOpensInPlaceReadingItsBalancesOnce)
{
    serve(3);
    show({1100, 580}); // narrow: under 600 high
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    EXPECT_FALSE(screen->frame()->isWide());
    // Measured while closed, to show later that opening makes the card taller and closing brings
    // back exactly this height.
    const int closedHeight = boxOf(0).height();
    EXPECT_TRUE(screen->card()->parts(rowAt(0), boxOf(0)).isEmpty());

    pressEnterOn(0);
    EXPECT_TRUE(screen->isExpanded(codeOf(0)));
    ASSERT_TRUE(waitUntil([&] { return rowAt(0).balances.phase == Phase::loaded; }));
    drainEvents();
    ASSERT_EQ(rowAt(0).balances.balances.size(), 2) << "the all-zero warehouse is left out";
    EXPECT_GT(boxOf(0).height(), closedHeight) << "the opened card is measured again";
    // The line shows what is left after reservations: 5 in stock less 5 reserved gives 0.
    EXPECT_TRUE(screen->list()->rowsView()->model()->index(0, 0).data().toString().contains(
        "Склад А 0 Лист (Reserved 5)"));
    // Counting only after the site has settled makes sure that a second, late request would be
    // seen.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(balanceRequests(codeOf(0)).size(), 1);

    // Closing must not drop the balances: the next opening finds them loaded and the count of
    // requests stays at 1. The neighbouring card, which was not opened, has asked for nothing.
    pressEnterOn(0);
    EXPECT_FALSE(screen->isExpanded(codeOf(0)));
    drainEvents();
    EXPECT_EQ(boxOf(0).height(), closedHeight);
    pressEnterOn(0);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(rowAt(0).balances.phase, Phase::loaded) << "kept from the first opening";
    EXPECT_EQ(balanceRequests(codeOf(0)).size(), 1) << "a second opening asks for nothing";
    EXPECT_TRUE(balanceRequests(codeOf(1)).isEmpty());

    // "Open" is the opened card's one part: a click on it opens the item's page.
    const QList<RowPart> parts = screen->card()->parts(rowAt(0), boxOf(0));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].accessibleName, "Open");
    QTest::mouseClick(screen->list()->rowsView()->viewport(), Qt::LeftButton, {},
                      parts[0].rect.center());
    EXPECT_EQ(router.currentLocation().path, "/warehouse/" + codeOf(0));
    EXPECT_TRUE(screen->isExpanded(codeOf(0))) << "the part never toggles its card";

    // The keyboard reaches it too: Tab from the opened card, then Enter.
    router.go(QStringLiteral("/dashboard/production"));
    PagedRowsView *view = screen->list()->rowsView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Tab);
    // The one part of the row has index 0, so this says that Tab moved from the card onto "Open"
    // and not to another widget.
    EXPECT_EQ(view->focusedPart(0), 0);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(router.currentLocation().path, "/warehouse/" + codeOf(0));
    EXPECT_TRUE(screen->isExpanded(codeOf(0)));
}

TEST_F(WarehouseScreenTest, FailedBalancesStayInTheirCardWithoutRetry)
{
    site.on("GET", stockRoute, [](const RecordedRequest &request) {
        // Only searches fail. The list itself still loads, so the failure can be seen to stay
        // within the one card.
        if (request.queryValue("search"))
            return FakeReply::failure(417, "frappe.exceptions.ValidationError",
                                      {"Stock query is busy"});
        return FakeReply::json(stockReply({stockRow(codeOf(0), "Склад А", 1, 1)}));
    });
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    pressEnterOn(0);
    ASSERT_TRUE(waitUntil([&] { return rowAt(0).balances.phase == Phase::failed; }));
    // The title is the general one, and the server's own words go into the message below it.
    EXPECT_EQ(rowAt(0).balances.errorTitle, "Something went wrong.");
    EXPECT_EQ(rowAt(0).balances.errorMessage, std::optional<QString>("Stock query is busy"));
    EXPECT_EQ(screen->card()->parts(rowAt(0), boxOf(0)).size(), 1) << "Open stays offered";
    // Taken from the record instead of being written as a number, so the test does not depend on
    // how many tries the retry policy makes.
    const qsizetype asked = balanceRequests(codeOf(0)).size();
    // Two presses close the card and open it again, which must not start another read.
    pressEnterOn(0);
    pressEnterOn(0);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(rowAt(0).balances.phase, Phase::failed) << "kept failed for the session";
    EXPECT_EQ(balanceRequests(codeOf(0)).size(), asked);
}

// The opened card of "M-1" on a site whose search also finds "M-10" … "M-150": its warehouses lie
// on three of the four pages of its search, and the card shows them all.
TEST_F(WarehouseScreenTest, AShortCodeAmongLongerOnesOpensWithEveryWarehouseOfItsOwn)
{
    // The search "M-1" finds 62 codes (itself, "M-10" to "M-19" and "M-100" to "M-150") in each of
    // 3 warehouses, 186 rows in all. Its own rows have indexes 0, 62 and 124, on the first three
    // pages of 50, and no total is sent.
    site.on("GET", stockRoute, partOfCodeSearchPagedByRow);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    ASSERT_EQ(rowAt(0).item.code, "M-1");
    pressEnterOn(0);
    ASSERT_TRUE(waitUntil([&] { return rowAt(0).balances.phase == Phase::loaded; }));
    drainEvents();
    const QString shown = screen->list()->rowsView()->model()->index(0, 0).data().toString();
    double total = 0;
    for (const StockBalance &balance : rowAt(0).balances.balances)
        total += balance.actualQty;
    EXPECT_EQ(rowAt(0).balances.balances.size(), 3);
    // The three quantities are 10, 11 and 12, so 33 shows that each warehouse was counted once and
    // that no longer code slipped in.
    EXPECT_EQ(total, 33);
    for (const char *line : {"Склад 1 10 Лист", "Склад 2 11 Лист", "Склад 3 12 Лист"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << shown.toStdString();
    ASSERT_TRUE(waitUntilSettled(site));
    // Offsets 0, 50, 100 and 150: the fourth page holds only 36 rows, and a page that is not full
    // ends the reading.
    EXPECT_EQ(balanceRequests("M-1").size(), 4) << "read until the server has no more";
}

TEST_F(WarehouseScreenTest, TheNextPageStartsAtTheItemsListed)
{
    serve(25);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    // Reaching the bottom is what asks for the next page; nothing else in this test requests it.
    bar.setValue(bar.maximum());
    ASSERT_TRUE(waitUntil([&] { return screen->list()->items().size() == 25; }));
    QStringList queries;
    for (const RecordedRequest &request : site.requestsTo(stockRoute))
        queries << request.rawQuery;
    // The second page begins at 20, the number of items listed, and brings the last 5. With the
    // server's total of 25 reached, there is no third request.
    EXPECT_EQ(queries, (QStringList{"limit=20&offset=0", "limit=20&offset=20"}));
}

// A last page that comes back full ends the list on the server's count: no page past it is
// waited for.
TEST_F(WarehouseScreenTest, AFullLastPageEndsTheListAtTheServersTotal)
{
    serve(40);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    ASSERT_TRUE(waitUntil([&] { return screen->list()->items().size() == 40; }));
    // The second page brings 20 items, as many as were asked for, so its size alone cannot show
    // the end; the total of 40 does.
    const AsyncValue<PagedList<StockItem>> state = container.read(warehouseControllerProvider);
    ASSERT_TRUE(state.hasValue());
    EXPECT_FALSE(state.valueOrNull()->hasMore);
}

TEST_F(WarehouseScreenTest, AWideWindowShowsTheFirstItemAndKeepsTheSelection)
{
    serve(5);
    // Wide enough but too low: at a height of 580 the frame stays narrow and has no detail.
    show({1100, 580});
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(screen->frame()->detail(), nullptr);

    // At 1024 by 600 the frame turns wide, and the first item is selected without any action by
    // the user.
    screen->resize(1024, 600);
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->isWide(); }));
    EXPECT_EQ(screen->frame()->selected(), std::optional<QString>(codeOf(0)));
    auto *detail = qobject_cast<StockDetailView *>(screen->frame()->detail());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->itemCode(), codeOf(0));
    EXPECT_FALSE(rowAt(0).expandable) << "a card with a tap action does not open in place";

    pressEnterOn(2);
    EXPECT_EQ(screen->frame()->selected(), std::optional<QString>(codeOf(2)));
    EXPECT_FALSE(screen->isExpanded(codeOf(2)));
    // Fetched again after the selection, since the frame may have put another widget in place of
    // the first detail and the old pointer must not be relied on.
    detail = qobject_cast<StockDetailView *>(screen->frame()->detail());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->itemCode(), codeOf(2));

    // Sets the search directly, without the field. The text matches no code, so the list empties
    // while the detail keeps item 2.
    container.notifier(itemSearchProvider).set("nothing");
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(screen->frame()->selected(), std::optional<QString>(codeOf(2)))
        << "a search that no longer lists it keeps the selection";
    container.notifier(itemSearchProvider).set({});
}

TEST_F(WarehouseScreenTest, BalanceLines)
{
    StockItemCard card;
    card.setContext(lookupAppLocalizations("ru"));
    struct Case
    {
        double actual, reserved;
        std::optional<QString> uom;
        QString available;
        bool danger;
        QString reserve;
    };
    // What is available is the actual quantity less the reserved: 233.5 - 1 is written "232,5 м"
    // with the Russian decimal comma, and 0 - 2 gives "-2". Zero or less is marked as danger. A
    // reservation of 0 writes no text, and without a unit the number stands alone.
    for (const Case &c : {Case{5, 5, "Лист", "0 Лист", true, "(Резерв 5)"},
                          Case{5, 0, std::nullopt, "5", false, ""},
                          Case{233.5, 1, "м", "232,5 м", false, "(Резерв 1)"},
                          Case{0, 2, std::nullopt, "-2", true, "(Резерв 2)"}}) {
        const StockItemCard::BalanceLine line =
            card.balanceLine(StockBalance{"Склад", c.actual, c.reserved, 0}, c.uom);
        EXPECT_EQ(line.available, c.available) << c.actual;
        EXPECT_EQ(line.danger, c.danger) << c.actual;
        EXPECT_EQ(line.reserved, c.reserve) << c.actual;
    }
    // The blanks are quoted as they are, without trimming, in Kazakh as well.
    EXPECT_EQ(lookupAppLocalizations("kk")->stockListEmptySearch("  "),
              "«  » бойынша ештеңе табылмады");
    EXPECT_EQ(lookupAppLocalizations("kk")->stockListReserved("3"), "(Резерв 3)");
    EXPECT_EQ(lookupAppLocalizations("en")->stockListReserved("3"), "(Reserved 3)");
}

// The list with two cards open at 700 px, and beside its detail at 1280 px, in both themes: the
// detail stands to the right of the list only on the wide window, and nothing is cut, reaches
// outside its parent, scrolls sideways or is faint.
TEST_F(WarehouseScreenTest, TheListStandsAloneNarrowAndBesideItsDetailWide)
{
    serve(6);
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(700, 800), QSize(1280, 800)}) {
            // The theme is installed before the screen is built, so every widget is created under
            // it.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            show(size);
            ASSERT_TRUE(waitForFace(Face::rows));
            if (screen->frame()->isWide()) {
                // The frame being wide does not mean that the detail has its data. The warehouse
                // name appears only once the positions have been read, and an earlier layout check
                // would judge a detail that is still loading.
                ASSERT_TRUE(waitUntil([&] {
                    QWidget *detail = screen->frame()->detail();
                    return detail && !textsIn(detail).filter("Склад А").isEmpty();
                }));
            } else {
                // Cards 0 and 2 are opened with a closed one between them, so the layout is
                // checked with both kinds next to each other.
                pressEnterOn(0);
                pressEnterOn(2);
                ASSERT_TRUE(waitUntil([&] {
                    return rowAt(0).balances.phase == Phase::loaded &&
                           rowAt(2).balances.phase == Phase::loaded;
                }));
            }
            drainEvents();
            const QString tag = QStringLiteral("warehouse-%1-%2")
                                    .arg(dark ? "dark" : "light")
                                    .arg(size.width() > 1024 ? "wide" : "narrow");
            SCOPED_TRACE(tag.toStdString());
            test::expectLaidOut(*screen, tag);
            // The expected side comes from the frame's own width limit, so the check follows that
            // constant if it changes.
            EXPECT_TRUE(besideOnlyWhenWide(*screen->frame(), *screen->list(),
                                           size.width() >= MasterDetailFrame::wideWidth));
        }
    }
}

// An opened card in each of its states (loading, failed, nothing stocked, balances) and a name
// too long for one line, in Russian, narrow, in both themes, with nothing cut, outside its
// parent, scrolling sideways or faint.
TEST_F(WarehouseScreenTest, EachStateOfAnOpenedCardFitsInRussian)
{
    // Each code gets its own outcome: 0 has balances, 1 is left without an answer, 2 loses its
    // connection, and 3 has only a reserved quantity, which counts as nothing stocked. A request
    // without a search equals none of the codes and falls through to the list of four.
    site.on("GET", stockRoute, [](const RecordedRequest &request) {
        const std::optional<QString> search = request.queryValue("search");
        if (search == codeOf(1))
            return FakeReply::stall();
        if (search == codeOf(2))
            return FakeReply::drop();
        if (search == codeOf(3))
            return FakeReply::json(stockReply({stockRow(codeOf(3), "Склад А", 0, 0, 2)}));
        // A long warehouse name together with a large fraction (1250.75 - 250.5 = 1000.25) strains
        // the width, and the second row goes below zero (2 - 3 = -1).
        if (search == codeOf(0))
            return FakeReply::json(
                stockReply({stockRow(codeOf(0), "Склад материалов и комплектующих, второй этаж",
                                     1250.75, 1000, 250.5),
                            stockRow(codeOf(0), "Цех", 2, 2, 3)}));
        QJsonArray rows;
        for (int i = 0; i < 4; ++i) {
            QJsonObject row = stockRow(codeOf(i), "Склад А", 1, 1);
            if (i == 0)
                row["item_name"] = "Плита ЛДСП Egger W1000 ST9 премиум белый, 2800×2070×16 мм, "
                                   "влагостойкая, для кухонных фасадов";
            rows.append(row);
        }
        return FakeReply::json(stockReply(rows));
    });
    // The fixture's container is fixed to English, so the Russian texts need one of their own. It
    // serves both themes and outlives the screens built on it in the loop.
    Container russian{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
         frappeClientProvider.overrideWithValue(clientOf(site))},
        retryPolicy};
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        WarehouseScreen shown(russian, router);
        shown.resize(700, 900);
        shown.show();
        ASSERT_TRUE(waitUntil([&] { return shown.list()->face() == Face::rows; }));
        // Toggling a card that is already open would close it, so only closed ones are toggled.
        for (int row = 0; row < 4; ++row)
            if (!shown.isExpanded(codeOf(row)))
                shown.toggle(codeOf(row));
        // Card 1 is left out of the condition because its answer does not come; waiting for it
        // would use up the whole time. It is checked just below to be still loading.
        ASSERT_TRUE(waitUntil(
            [&] {
                const QList<StockItemRow> &rows = shown.list()->items();
                return rows[0].balances.phase == Phase::loaded &&
                       rows[2].balances.phase == Phase::failed &&
                       rows[3].balances.phase == Phase::loaded;
            },
            8000));
        EXPECT_EQ(shown.list()->items()[1].balances.phase, Phase::loading);
        EXPECT_EQ(shown.list()->items()[2].balances.errorTitle, "Нет связи с сервером.");
        // The row of item 3 has an actual and a projected quantity of 0 and is dropped, so its
        // card is loaded with an empty list, which is a state of its own and not a failure.
        EXPECT_TRUE(shown.list()->items()[3].balances.balances.isEmpty());
        EXPECT_TRUE(shown.list()->rowsView()->model()->index(3, 0).data().toString().contains(
            "Нет ни на одном складе"));
        drainEvents();
        EXPECT_TRUE(laidOutWell(shown)) << (dark ? "dark" : "light");
        keepPicture(&shown, QStringLiteral("warehouse-states-%1").arg(dark ? "dark" : "light"));
    }
}

// The ways a user can move down the list. Each paging case uses one of them, since each reaches
// the scroll bar by a different path.
enum class Scrolling { wheel, endKey, scrollBar };

// One step towards the end of the list, as a user takes it: wheel notches over the rows, the End
// key on the focused list, or a click on the scroll bar below its handle.
void scrollOnce(PagedRowsView &view, Scrolling scrolling)
{
    QScrollBar &bar = *view.verticalScrollBar();
    switch (scrolling) {
    case Scrolling::wheel:
        wheelNotches(*view.viewport(), -3);
        break;
    case Scrolling::endKey:
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_End);
        break;
    case Scrolling::scrollBar: {
        // The part of the groove below the handle. It is empty once the handle stands at the
        // bottom, and then the step does nothing.
        const QRect below = scrollBarPart(bar, QStyle::SC_ScrollBarAddPage);
        if (!below.isEmpty())
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, below.center());
        break;
    }
    }
}

// One way for the server to count its pages, paired with one way to scroll through them. The name
// is shown in the trace of a failure.
struct StockPagingCase
{
    const char *name;
    StockStandIn::Paging paging;
    bool sendsTotal;
    Scrolling scrolling;
};

// Scrolled to its end, the stock list holds and paints every item the server holds, each once,
// whether the server counts its pages in rows (an item's warehouses may then fall into two
// pages) or in items (an answer then holds more rows than asked), with its total or without; the
// detail of an item whose rows fell into two pages shows each of its warehouses.
TEST_F(WarehouseScreenTest, ScrollingReachesEveryItemOnceHoweverTheServerCountsItsPages)
{
    // With 1, 2 or 3 rows per item in turn, 47 items make 93 rows, so a server paging by row and
    // one paging by item split the same stock at different places.
    constexpr int count = 47;
    // Its three rows are the 40th to the 42nd: the second page of 20 rows ends inside them.
    constexpr int straddling = 20;
    // Guards the choice of item: the items before it hold 39 rows and those up to and including it
    // 42, so a page ending after 40 rows cuts it after its first warehouse.
    ASSERT_LT(StockStandIn::firstRowOf(straddling), 40);
    ASSERT_GT(StockStandIn::firstRowOf(straddling + 1), 40);
    ASSERT_EQ(StockStandIn::warehousesOf(straddling).size(), 3);
    using Paging = StockStandIn::Paging;
    const StockPagingCase cases[] = {
        {"by row", Paging::byRow, false, Scrolling::wheel},
        {"by row with its total", Paging::byRow, true, Scrolling::endKey},
        {"by item with its total", Paging::byItem, true, Scrolling::scrollBar},
        {"by item without a total", Paging::byItem, false, Scrolling::endKey},
    };
    for (const StockPagingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const StockStandIn server{c.paging, c.sendsTotal, count};
        site.on("GET", stockRoute,
                [server](const RecordedRequest &request) { return server.answer(request); });
        // Each server its own list: the list is kept for the run of its container.
        Container fresh{
            {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
             deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             frappeClientProvider.overrideWithValue(clientOf(site))},
            retryPolicy};
        WarehouseScreen shown(fresh, router);
        shown.resize(1100, 700);
        shown.show();
        ASSERT_TRUE(waitUntil([&] { return shown.list()->face() == Face::rows; }));
        PagedRowsView &view = *shown.list()->rowsView();
        // Reads the state anew at each call, as the loop below needs it after every step.
        const auto list = [&] { return fresh.read(warehouseControllerProvider).requireValue(); };
        // The limit keeps a list that never ends from hanging the test; the comparison of codes
        // after the loop then tells whether all were reached.
        for (int step = 0; step < 100; ++step) {
            // A step is taken only when no page is being loaded, and the events are drained so
            // that the scroll bar's range already covers the rows just added.
            ASSERT_TRUE(waitUntil([&] { return !list().isLoadingMore; }));
            drainEvents();
            const QScrollBar &bar = *view.verticalScrollBar();
            // Both conditions are needed: the bar may stand at the bottom while another page is
            // still to come, and the last page may have arrived without being scrolled to.
            if (!list().hasMore && bar.value() == bar.maximum())
                break;
            scrollOnce(view, c.scrolling);
        }

        QStringList held;
        for (const StockItemRow &row : shown.list()->items())
            held << row.item.code;
        QStringList every;
        for (int i = 0; i < count; ++i)
            every << StockStandIn::codeOf(i);
        // Comparing whole lists catches a missing item, a repeated one and a wrong order alike.
        EXPECT_EQ(held, every);
        // The shorter of the two counts is used because a failed comparison above does not stop
        // the test, and a row past the end must not be asked for.
        for (int i = 0; i < std::min<int>(count, shown.list()->items().size()); ++i)
            EXPECT_TRUE(paintedRowTexts(view, i).contains(StockStandIn::nameOf(i))) << i;

        const int row = int(held.indexOf(StockStandIn::codeOf(straddling)));
        // The index is -1 when the item is not listed, and the test stops here instead of
        // selecting a row that does not exist.
        ASSERT_GE(row, 0);
        view.setFocus();
        view.setCurrentIndex(view.model()->index(row, 0));
        QTest::keyClick(&view, Qt::Key_Return);
        QWidget *detail = shown.frame()->detail();
        ASSERT_NE(detail, nullptr);
        // Waits for the item's name in the detail before looking for its warehouses, all three of
        // which must be there although the list received them in two pages when the server pages
        // by row.
        ASSERT_TRUE(
            waitUntil([&] { return textsIn(detail).contains(StockStandIn::nameOf(straddling)); }));
        for (const QString &warehouse : StockStandIn::warehousesOf(straddling))
            EXPECT_TRUE(textsIn(detail).contains(warehouse)) << warehouse.toStdString();
        site.clearRequests();
    }
}

} // namespace tavrik::test::warehouse_screen_test
