/*
 * Drives the leads screen as a user would, with a real container and router over the fake site. A
 * test registers replies, shows the screen, waits for the list to reach a face, and then checks
 * the cards, the texts of the empty view or the requests sent. The filter and the loaded list live
 * in the container and not in the screen, so tests can set a filter before showing it or destroy
 * the screen and show it again. Because loading is asynchronous, the tests poll for a state, and
 * let the site settle before claiming that nothing more was asked for.
 */
#include "features/leads/presentation/leads_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/refresh_mark.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/navigation/router.h"
#include "features/leads/application/lead_filter_notifier.h"

#include "features/leads/leads_fixture.h"
#include "support/failed_refresh_cases.h"
#include "support/interface_language.h"
#include "support/layout_faults.h"
#include "support/painted_pixels.h"
#include "support/requests_settled.h"
#include "support/shown_bars.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::leads_screen_test {

using test::FakeReply;
using test::leadsPath;
using test::leadStatusPath;
using test::RecordedRequest;
using Face = PagedListViewBase::Face;

class LeadsScreenTest : public test::LeadsTest
{
protected:
    // The stage catalogue is answered by default; a test that wants it held back registers the
    // route again before showing the screen.
    void SetUp() override
    {
        LeadsTest::SetUp();
        site.on("GET", leadStatusPath, FakeReply::data(test::leadStatuses()));
    }

    // Serves pages of `total` leads, 20 at a time, from whatever offset is asked for.
    void serveLeads(int total)
    {
        // With 25 leads, offset 0 gives min(20, 25) = 20 rows and offset 20 gives 5. Past the end
        // the difference is negative and is raised to 0.
        site.on("GET", leadsPath, [total](const RecordedRequest &request) {
            const int start = request.queryValue("limit_start").value_or("0").toInt();
            return FakeReply::data(test::leadRows(std::max(0, std::min(20, total - start)), start));
        });
    }

    // The screen is built on the current container, so a test that calls start must do so before
    // this.
    LeadsScreen &show()
    {
        screen = std::make_unique<LeadsScreen>(*container, router);
        screen->resize(420, 700);
        screen->show();
        return *screen;
    }

    PagedListView<LeadCard> &list() { return *screen->list(); }

    bool waitForFace(Face face)
    {
        return test::waitUntil([&] { return list().face() == face; });
    }

    // Types into the search field and waits out its quiet period.
    void search(const QString &text)
    {
        // The count is taken after typing, so the wait ends with the request that follows the
        // keystrokes. The text has to change the query, or no request comes and the wait fails. A
        // failed ASSERT here leaves this helper but not the test that called it.
        QLineEdit *edit = screen->section()->searchField()->edit();
        edit->clear();
        QTest::keyClicks(edit, text);
        const int before = int(listRequests().size());
        ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() > before; }, 10000));
    }

    // Needs at least one list request to have been recorded, as last() may not be called on an
    // empty list.
    std::optional<QString> lastFilters() const
    {
        return listRequests().last().queryValue("filters");
    }

    // Text blocks come first and buttons after them in brackets, so one comparison covers wording
    // and actions. The result is empty if the view does not exist; callers wait for the empty face
    // first.
    QStringList emptyTexts() const
    {
        QStringList texts;
        auto *empty = screen->findChild<ListEmptyView *>(QStringLiteral("leadsEmpty"));
        if (!empty)
            return texts;
        for (const TextBlock *block : empty->findChildren<TextBlock *>())
            texts << block->text();
        for (const QPushButton *button : empty->findChildren<QPushButton *>())
            texts << "[" + button->text() + "]";
        return texts;
    }

    // Starts at the sales page, the parent of the lead pages that the list opens.
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
    FilterSheet *openSheet() const { return test::openSheetOver(screen.get()); }

    // Declared after the router, and the container belongs to the base class, so the screen is
    // destroyed before the two objects it was built on.
    std::unique_ptr<LeadsScreen> screen;
};

TEST_F(LeadsScreenTest, ShowsTheFirstPageAsCards)
{
    // The second lead has no stage and is named like its organization; the third has a stage that
    // is not in the catalogue.
    QJsonArray rows{test::leadRow("L1", "Qualified", "Aigerim"),
                    test::leadRow("L2", "", "Tavrik LLP"), test::leadRow("L3", "Gone", "Dana")};
    site.on("GET", leadsPath, FakeReply::data(rows));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // Rows may be shown before the catalogue has been read, and the colour of "Qualified" comes
    // from the catalogue, so the rows face alone is not enough.
    ASSERT_TRUE(test::waitUntil(
        [&] { return list().items().at(0).row.statusIntent == StatusIntent::info; }));
    const QList<LeadCard> &cards = list().items();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].row.title, "Aigerim");
    EXPECT_EQ(cards[0].row.subtitle, "Tavrik LLP");
    EXPECT_EQ(cards[0].row.statusLabel, "Qualified");
    // The phone and the source; the null email adds no entry.
    ASSERT_EQ(cards[0].row.meta.size(), 2u);
    EXPECT_EQ(cards[0].row.meta[0].label, "+7 701 555 1234");
    EXPECT_EQ(cards[0].row.meta[1].label, "Instagram");
    EXPECT_EQ(cards[1].row.subtitle, std::nullopt) << "the organisation is the title already";
    EXPECT_EQ(cards[1].row.statusLabel, std::nullopt) << "no stage, no chip";
    EXPECT_EQ(cards[2].row.statusLabel, "Gone");
    EXPECT_EQ(cards[2].row.statusIntent, StatusIntent::neutral) << "a stage the catalogue lacks";

    const QList<RecordedRequest> requests = listRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].queryValue("filters"), R"([["converted","=",0]])");
    EXPECT_EQ(requests[0].queryValue("limit_start"), "0");
    EXPECT_EQ(requests[0].queryValue("limit_page_length"), "20");
}

TEST_F(LeadsScreenTest, ChipsTakeTheirColourWhenTheCatalogueArrives)
{
    // Replaces the reply from SetUp, so the catalogue stays unanswered until the test releases it.
    site.on("GET", leadStatusPath, FakeReply::stall());
    site.on("GET", leadsPath,
            FakeReply::data(QJsonArray{test::leadRow("L1", "Junk", "Aigerim"),
                                       test::leadRow("L2", "New", "Dana", 1)}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(list().items()[0].row.statusIntent, StatusIntent::neutral);
    // The lead's stage is "New", but the converted flag takes precedence, and its label and colour
    // need no catalogue.
    EXPECT_EQ(list().items()[1].row.statusLabel, "Converted");
    EXPECT_EQ(list().items()[1].row.statusIntent, StatusIntent::success);
    // The catalogue's request goes apart from the list's: answered once it has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    site.answerStalled(FakeReply::data(test::leadStatuses()));
    // "Junk" has the type "Lost" in the catalogue, which gives the danger colour.
    ASSERT_TRUE(test::waitUntil(
        [&] { return list().items()[0].row.statusIntent == StatusIntent::danger; }));
    // A repeated fetch could still be under way, so the site settles before the requests are
    // counted.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(listRequests().size(), 1) << "a recoloured list is not fetched again";
}

TEST_F(LeadsScreenTest, TheNextPageIsAskedForOnlyAfterAFullPage)
{
    // The first page is full with 20 rows and the second holds 5, which marks the end of the list.
    serveLeads(25);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // Lets the view lay out its rows, so that the scroll bar's maximum reflects them.
    test::drainEvents();
    QScrollBar &bar = *list().rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    ASSERT_TRUE(test::waitUntil([&] { return list().items().size() == 25; }));
    test::drainEvents();
    // Scrolls to the new end, where a third page would be asked for if the short page did not stop
    // it.
    bar.setValue(bar.maximum());
    test::drainEvents(10);
    QStringList starts;
    for (const RecordedRequest &request : listRequests())
        starts << request.queryValue("limit_start").value_or("?");
    EXPECT_EQ(starts, (QStringList{"0", "20"}));
}

TEST_F(LeadsScreenTest, ASearchAsksForNamesContainingItAndBlanksAskForNone)
{
    site.on("GET", leadsPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(emptyTexts(),
              (QStringList{"No leads", "New enquiries appear here as they arrive.", "[Refresh]"}));

    search("+7 701");
    EXPECT_EQ(lastFilters(), R"([["converted","=",0],["lead_name","like","%+7 701%"]])");
    // The typed percent sign goes between the wildcards as it is, hence two at the end.
    search("50%");
    EXPECT_EQ(lastFilters(), R"([["converted","=",0],["lead_name","like","%50%%"]])");

    // Blanks remove the name condition from the query, which differs from the previous one and so
    // is sent. The filter itself keeps the two blanks, and the empty view still words them as a
    // search.
    search("  ");
    EXPECT_EQ(lastFilters(), R"([["converted","=",0]])");
    EXPECT_EQ(container->read(leadFilterProvider).search, "  ");
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(emptyTexts(),
              (QStringList{"No leads", "No matches for \"  \"", "[Clear filter]", "[Refresh]"}));

    // Clearing the filter reads the list again; the field keeps what was typed.
    const int before = int(listRequests().size());
    // The button belongs to the empty view and is found by its English label, so this relies on
    // the language set by the fixture.
    for (QPushButton *button : screen->findChildren<QPushButton *>())
        if (button->text() == "Clear filter")
            button->click();
    ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() > before; }));
    EXPECT_EQ(container->read(leadFilterProvider), LeadFilter{});
    EXPECT_EQ(screen->section()->searchField()->edit()->text(), "  ");
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(emptyTexts(),
              (QStringList{"No leads", "New enquiries appear here as they arrive.", "[Refresh]"}));
}

TEST_F(LeadsScreenTest, AnEmptiedFieldIsNoSearch)
{
    site.on("GET", leadsPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    search("ab");
    EXPECT_EQ(container->read(leadFilterProvider).search, "ab");
    // Two key presses empty the field, and the search becomes no value rather than empty text,
    // unlike the blanks that are kept as typed.
    QTest::keyClick(screen->section()->searchField()->edit(), Qt::Key_Backspace);
    QTest::keyClick(screen->section()->searchField()->edit(), Qt::Key_Backspace);
    ASSERT_TRUE(test::waitUntil(
        [&] { return !container->read(leadFilterProvider).search.has_value(); }, 3000));
}

TEST_F(LeadsScreenTest, TheFilterSheetOffersTheCatalogueAsItIsThen)
{
    // Held back so that the sheet can be opened before any stage is known.
    site.on("GET", leadStatusPath, FakeReply::stall());
    site.on("GET", leadsPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    IconButton *filter = screen->section()->filterButton();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->toolTip(), "Filter");

    filter->click();
    FilterSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->tiles().size(), 1) << "only All while the catalogue loads";
    // The open sheet is closed and a new one opened later, since the stages are looked at again
    // when the catalogue has arrived.
    sheet->reject();
    test::drainEvents();

    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    site.answerStalled(FakeReply::data(test::leadStatuses()));
    ASSERT_TRUE(waitForCatalogue());
    filter->click();
    // Closed sheets that still await deletion are not visible and are passed over, so this finds
    // the new one.
    ASSERT_TRUE(test::waitUntil([&] { return openSheet() != nullptr; }));
    sheet = openSheet();
    QStringList labels;
    for (const FilterTile *tile : sheet->tiles())
        labels << tile->text();
    EXPECT_EQ(labels, (QStringList{"All", "New", "Contacted", "Qualified", "Nurture", "Junk"}));
    EXPECT_TRUE(sheet->tiles()[0]->isSelected());
    // "All" takes index 0, so index 3 is the third stage, "Qualified".
    sheet->tiles()[3]->click();
    // The request follows the click with a delay, so its filters are polled for.
    ASSERT_TRUE(test::waitUntil(
        [&] { return lastFilters() == R"([["status","=","Qualified"],["converted","=",0]])"; }));
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_TRUE(filter->isBadgeVisible());
    EXPECT_EQ(emptyTexts(), (QStringList{"No leads", "Nothing matches this filter.",
                                         "[Clear filter]", "[Refresh]"}));

    // The search is added to the chosen stage and does not replace it.
    search("ab");
    EXPECT_EQ(lastFilters(),
              R"([["status","=","Qualified"],["converted","=",0],["lead_name","like","%ab%"]])");

    filter->click();
    ASSERT_TRUE(test::waitUntil([&] { return openSheet() != nullptr; }));
    sheet = openSheet();
    // A reopened sheet starts from the filter in force.
    EXPECT_TRUE(sheet->tiles()[3]->isSelected());
    sheet->tiles()[0]->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return lastFilters() == R"([["converted","=",0],["lead_name","like","%ab%"]])";
    })) << "All clears the stage and keeps the search";
    // The search "ab" is still set here, so the badge stands for the stage alone.
    EXPECT_FALSE(filter->isBadgeVisible());
}

TEST_F(LeadsScreenTest, EnterOrAClickOpensTheLead)
{
    // A name with a slash and a space, to check the encoding of the address.
    site.on("GET", leadsPath,
            FakeReply::data(QJsonArray{test::leadRow("CRM/LEAD 1", "New", "Aigerim"),
                                       test::leadRow("L2", "New", "Dana")}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // The rows must be laid out before visualRect can tell where to click.
    test::drainEvents();
    const QRect first = list().rowsView()->visualRect(list().model()->index(0, 0));
    QTest::mouseClick(list().rowsView()->viewport(), Qt::LeftButton, {}, first.center());
    // The slash is encoded so that the name stays one segment, while the space is left as it is.
    // The page's parameter gives back the decoded name.
    EXPECT_EQ(router.currentLocation().path, "/sales/lead/CRM%2FLEAD 1");
    EXPECT_EQ(router.currentPage().page.param("id"), "CRM/LEAD 1");
    // Returns to the list, so that the second lead is opened from there as the first was.
    router.pop();
    list().rowsView()->setFocus();
    // Return opens the current row, so the second one is made current first.
    list().rowsView()->setCurrentIndex(list().model()->index(1, 0));
    QTest::keyClick(list().rowsView(), Qt::Key_Return);
    EXPECT_EQ(router.currentPage().page.param("id"), "L2");
}

TEST_F(LeadsScreenTest, TheListAndItsFilterOutliveTheScreen)
{
    serveLeads(3);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    search("Lead");
    ASSERT_TRUE(waitForFace(Face::rows));
    // Destroys the screen while the container lives on; the events processed next give delayed
    // cleanup a chance to drop the list, if it were bound to the screen.
    screen.reset();
    test::drainEvents(5);
    const int before = int(listRequests().size());
    show();
    // Checked without waiting: the text, face and rows must be there as soon as the screen is
    // shown.
    EXPECT_EQ(screen->section()->searchField()->edit()->text(), "Lead");
    EXPECT_EQ(list().face(), Face::rows);
    EXPECT_EQ(list().items().size(), 3);
    // Lets a late request arrive before the count is compared.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(listRequests().size(), before) << "coming back reads nothing again";
}

struct EmptyCase
{
    const char *language;
    LeadFilter filter;
    // The title, the message and then the buttons, in the form emptyTexts returns them.
    QStringList texts;
};

TEST_F(LeadsScreenTest, TheEmptyViewIsWordedByTheFilterInEachLanguage)
{
    const LeadFilter none;
    const LeadFilter stage{QStringLiteral("Qualified"), std::nullopt};
    const LeadFilter searched{QStringLiteral("Qualified"), QStringLiteral("ab")};
    // A search decides the message even when a stage is set too. Without any filter there is
    // nothing to clear, so the clear button is absent.
    const EmptyCase cases[] = {
        {"en", none, {"No leads", "New enquiries appear here as they arrive.", "[Refresh]"}},
        {"en", stage, {"No leads", "Nothing matches this filter.", "[Clear filter]", "[Refresh]"}},
        {"en", searched, {"No leads", "No matches for \"ab\"", "[Clear filter]", "[Refresh]"}},
        {"ru",
         none,
         {"Лидов нет", "Новые обращения появятся здесь по мере поступления.", "[Обновить]"}},
        {"ru",
         stage,
         {"Лидов нет", "По этому фильтру ничего нет.", "[Сбросить фильтр]", "[Обновить]"}},
        {"ru",
         searched,
         {"Лидов нет", "Ничего не найдено по запросу «ab»", "[Сбросить фильтр]", "[Обновить]"}},
        {"kk", none, {"Лидтер жоқ", "Жаңа өтініштер осында пайда болады.", "[Жаңарту]"}},
        {"kk",
         stage,
         {"Лидтер жоқ", "Бұл сүзгі бойынша ештеңе жоқ.", "[Сүзгіні тазалау]", "[Жаңарту]"}},
        {"kk",
         searched,
         {"Лидтер жоқ", "«ab» бойынша ештеңе табылмады", "[Сүзгіні тазалау]", "[Жаңарту]"}},
    };
    site.on("GET", leadsPath, FakeReply::data(QJsonArray{}));
    for (const EmptyCase &c : cases) {
        // The screen refers to the container that start replaces, so it has to go first.
        screen.reset();
        start(QString::fromLatin1(c.language));
        // Set before the screen is shown, so the first load already uses this filter.
        container->notifier(leadFilterProvider).setStatus(c.filter.status);
        container->notifier(leadFilterProvider).setSearch(c.filter.search);
        show();
        ASSERT_TRUE(waitForFace(Face::empty));
        // The second text is the message, the part that tells the cases of one language apart.
        EXPECT_EQ(emptyTexts(), c.texts) << c.language << " " << c.texts[1].toStdString();
    }
}

TEST_F(LeadsScreenTest, ANewSessionStartsWithNoFilterAndReadsTheListAgain)
{
    serveLeads(3);
    // Gives the session a filter to lose; the badge below confirms that the screen took it up.
    container->notifier(leadFilterProvider).setStatus(QStringLiteral("Qualified"));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_TRUE(screen->section()->filterButton()->isBadgeVisible());
    const int before = int(listRequests().size());
    // Both the filter and the list follow the client: renewing it resets the filter and causes a
    // new read, whose query no longer has the stage.
    container->invalidate(frappeClientProvider); // what a sign-in does
    ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() > before; }));
    EXPECT_EQ(container->read(leadFilterProvider), LeadFilter{});
    EXPECT_EQ(lastFilters(), R"([["converted","=",0]])");
    // The button is updated separately from the filter's state, so the badge is waited for.
    ASSERT_TRUE(
        test::waitUntil([&] { return !screen->section()->filterButton()->isBadgeVisible(); }));
}

// The page of leads on screen and F5 pressed over it, as a user does.
class LeadsRefreshTest : public LeadsScreenTest
{
protected:
    // Brings the screen to rest before a picture is taken. The window must be active for the focus
    // to take effect, and the catalogue must be in, since chips that change colour later would
    // make two pictures differ for no reason of the refresh. Focus is given last, once the rows
    // are there.
    void showRows()
    {
        serveLeads(187);
        show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        ASSERT_TRUE(waitForFace(Face::rows));
        ASSERT_TRUE(waitForCatalogue());
        ASSERT_TRUE(test::waitUntilSettled(site));
        test::drainEvents(5);
        list().rowsView()->setFocus();
    }

    // The refresh mark does not show up in this picture, so it can be compared even while the mark
    // is visible.
    QImage paintedRows() { return list().rowsView()->viewport()->grab().toImage(); }

    void pressF5() { QTest::keyClick(list().rowsView(), Qt::Key_F5); }

    // Empty text stands for no message bar, which lets callers poll for the first message.
    QString feedback() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
};

using test::FailedRefreshCase;

class FailedLeadsRefresh : public LeadsRefreshTest,
                           public ::testing::WithParamInterface<FailedRefreshCase>
{
};

// A refresh that fails leaves the leads painted as they were and tells why once, in the message
// bar, in the interface language.
TEST_P(FailedLeadsRefresh, KeepsTheRowsAndTellsWhyOnce)
{
    // The language is changed before showRows, because start replaces the container on which the
    // screen is built.
    const FailedRefreshCase &c = GetParam();
    const test::InterfaceLanguage russian("ru");
    start(QStringLiteral("ru"));
    showRows();
    const QImage before = paintedRows();
    const qsizetype rows = list().items().size();
    // A case with a reply is a refusal by the server; one without stops the site, so the request
    // gets no answer.
    if (c.reply)
        site.on("GET", leadsPath, *c.reply);
    else
        site.stop();
    const int reads = int(listRequests().size());
    // Created before the key press, so that a bar shown by this refresh is counted.
    test::ShownBars bars;
    pressF5();
    ASSERT_TRUE(test::waitUntil([&] { return !feedback().isEmpty(); }));
    // The message and the end of the refresh are waited for separately; the pictures and the
    // hidden mark are valid only after both.
    ASSERT_TRUE(test::waitUntil([&] { return !list().isRefreshing(); }));
    test::drainEvents(5);
    EXPECT_EQ(feedback(), c.told);
    EXPECT_EQ(bars.count(), 1) << "told once";
    EXPECT_EQ(list().face(), Face::rows);
    EXPECT_EQ(list().items().size(), rows);
    EXPECT_EQ(paintedRows(), before);
    EXPECT_FALSE(list().refreshMark()->isVisible());
    // A stopped site records nothing, so the extra read can be checked only when it replied.
    if (c.reply)
        EXPECT_EQ(listRequests().size(), reads + 1) << "the list was read again";
}

INSTANTIATE_TEST_SUITE_P(Table, FailedLeadsRefresh, test::failedRefreshCases(),
                         test::failedRefreshName);

// A refresh that takes its time leaves the rows painted until its answer; a new filter is another
// question, its list loads in place of the rows of the old one.
TEST_F(LeadsRefreshTest, AHeldRefreshKeepsTheRowsUntilItsAnswer)
{
    showRows();
    const QImage before = paintedRows();
    RefreshMark *mark = list().refreshMark();
    // The pixels at the mark's place before the refresh, kept to prove later that the mark is
    // really painted and not merely flagged visible.
    const QImage underMark = test::shownPixels(*mark);
    // Registered after the first load, so it holds the refresh and not the initial page.
    site.on("GET", leadsPath, FakeReply::stall());
    pressF5();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    test::drainEvents(5);
    EXPECT_EQ(list().face(), Face::rows);
    EXPECT_EQ(paintedRows(), before) << "no skeleton in place of the rows";
    EXPECT_TRUE(mark->isVisible());
    EXPECT_NE(test::shownPixels(*mark), underMark) << "the mark is painted over the rows";
    EXPECT_EQ(QApplication::focusWidget(), list().rowsView());
    EXPECT_TRUE(test::laidOutWell(*screen));

    // Rows 100 to 119 replace 0 to 19, so the first title tells that the answer has been applied.
    site.answerStalled(FakeReply::data(test::leadRows(20, 100)));
    ASSERT_TRUE(test::waitUntil([&] { return list().items().first().row.title == "Lead 100"; }));
    test::drainEvents(5);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_NE(paintedRows(), before);
    EXPECT_TRUE(feedback().isEmpty());

    // The list route still stalls, so the new query stays unanswered and the loading face can be
    // observed. The old rows answer a different filter and are not kept.
    container->notifier(leadFilterProvider).setStatus(QStringLiteral("Qualified"));
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_EQ(list().face(), Face::loading);
}

} // namespace tavrik::test::leads_screen_test
