/*
 * Drives the production list, its cards and the work order detail against a fake site, and checks
 * what is asked of the server, what is shown and where the focus and the selection go. A test
 * first registers replies, then builds a widget over the fixture's container and router, and waits
 * for a visible state before it checks anything, since replies arrive through the event loop.
 * Registering a route again changes what the next request gets, which is how tests play a server
 * whose state moves on. Expected texts are English and dates are relative to 10 May 2024, both set
 * by the container's overrides.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/application/production_controller.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/complete_operation_dialog.h"
#include "features/production/presentation/production_screen.h"
#include "features/production/presentation/work_order_card.h"
#include "features/production/presentation/work_order_detail_screen.h"
#include "features/production/presentation/work_order_detail_view.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "features/production/production_replies.h"
#include "support/find_shown.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrik::test::production_screen_test {

using Face = PagedListViewBase::Face;

const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;
const QString operationsRoute = "/api/method/" + WorkOrderRepository::operationsPath;

// Collects from all descendants, hidden ones too, and groups the texts by widget type, so the
// order is not that of the screen. Tests therefore look for a text with contains() and do not rely
// on its index. The widget must not be null.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const TextBlock *block : widget->findChildren<TextBlock *>())
        texts << block->text();
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

class ProductionTest : public ThemedTest
{
protected:
    // Members are destroyed in reverse order, so the screen, declared last, goes before the router
    // and the container it was built on, and the site outlives the container whose client talks to
    // it.
    FakeSite site;
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 5, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/dashboard/production")};
    ReducedMotion still{true};
    std::unique_ptr<ProductionScreen> screen;

    // Serves `total` work orders, as many as asked for from the offset asked for, and for each
    // two operations.
    void serve(int total)
    {
        // The total is captured by value because the handler runs on later requests, after serve()
        // has returned.
        site.on("GET", workOrdersRoute, [total](const RecordedRequest &request) {
            const int offset = request.queryValue("offset").value_or("0").toInt();
            const int limit = request.queryValue("limit").value_or("20").toInt();
            const std::optional<QString> search = request.queryValue("search");
            QJsonArray rows;
            // With a total of 25, offset 20 and limit 20, the loop ends at min(25, 40) and gives
            // WO-20 to WO-24, a short page. An offset at or past the total gives no rows.
            for (int i = offset; i < std::min(total, offset + limit); ++i) {
                const QString name = QStringLiteral("WO-%1").arg(i);
                // The search is applied inside the requested window, so offsets count unfiltered
                // rows. That is enough for tests whose match lies in the first page.
                if (!search || name.contains(*search))
                    rows.append(workOrderRow(name));
            }
            return FakeReply::message(QJsonObject{{"orders", rows}});
        });
        // The same two operations answer for whichever work order is asked about: one open, one
        // completed.
        site.on("GET", operationsRoute,
                FakeReply::message(QJsonObject{
                    {"operations", QJsonArray{operationRow("OP-1", "Раскрой"),
                                              operationRow("OP-2", "Кромка", "Completed")}}}));
    }

    ProductionScreen &show(QSize size = {700, 800})
    {
        // The new screen is built before the assignment deletes the previous one, so when a test
        // calls show() again both exist for a moment on the same container and router.
        screen = std::make_unique<ProductionScreen>(container, router);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    bool waitForFace(Face face)
    {
        // Reads the current screen, so show() or an assignment to the member has to come first.
        return waitUntil([&] { return screen->list()->face() == face; });
    }

    QStringList listQueries() const
    {
        // Raw query strings are kept so that a test also sees a parameter that should not have
        // been sent, and the order of those that were.
        QStringList all;
        for (const RecordedRequest &request : site.requestsTo(workOrdersRoute))
            all << request.rawQuery;
        return all;
    }
};

// The first page brings 20 rows, as many as were asked for, so more may follow: reaching the end
// asks from offset 20 and the five rows that come make 25.
TEST_F(ProductionTest, AFullPageAsksForTheNextNearTheEnd)
{
    serve(25);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // The rows have to be laid out before the maximum is read. With a range still at 0, setting
    // the maximum would change no value and so would signal no scrolling.
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    ASSERT_TRUE(waitUntil([&] { return screen->list()->items().size() == 25; }));
    EXPECT_EQ(listQueries(), (QStringList{"limit=20&offset=0", "limit=20&offset=20"}));
}

// 19 rows for a limit of 20 show that the server has no more, so scrolling to the end must send
// nothing.
TEST_F(ProductionTest, AShortPageIsTheLast)
{
    serve(19);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    // A request that must not happen cannot be waited for, so the event loop is given several
    // turns in which a wrong one would show up.
    drainEvents(10);
    EXPECT_EQ(listQueries(), QStringList{"limit=20&offset=0"});
}

TEST_F(ProductionTest, AStatusSendsItsWireStringAndBlanksAreQuotedNotSent)
{
    serve(0);
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    screen->section()->filterButton()->click();
    FilterSheet *sheet = nullptr;
    // The sheet is searched for from the window, not from the screen, and has to be visible, so
    // one that exists but is hidden does not count.
    ASSERT_TRUE(waitUntil([&] {
        for (FilterSheet *open : screen->window()->findChildren<FilterSheet *>())
            if (open->isVisible())
                sheet = open;
        return sheet != nullptr;
    }));
    ASSERT_EQ(sheet->tiles().size(), 11); // "All" and the ten states
    sheet->tiles()[4]->click();           // "In process"
    // The label on the tile and the value sent differ: "In process" is what the user reads, "In
    // Process" what the server matches.
    ASSERT_TRUE(waitUntil([&] {
        return site.requestsTo(workOrdersRoute).last().queryValue("status") == "In Process";
    }));
    EXPECT_EQ(site.requestsTo(workOrdersRoute).last().queryValue("offset"), "0");

    // Two blanks stay in the filter as typed and are quoted in the empty message, but the request
    // leaves the parameter out altogether; a search sent as an empty string would fail the last
    // check.
    QTest::keyClicks(screen->section()->searchField()->edit(), "  ");
    ASSERT_TRUE(
        waitUntil([&] { return container.read(productionFilterProvider).search == "  "; }, 3000));
    ASSERT_TRUE(waitUntil([&] {
        QWidget *empty = screen->findChild<QWidget *>("productionEmpty");
        return empty && textsIn(empty).contains("No matches for \"  \"");
    }));
    EXPECT_FALSE(site.requestsTo(workOrdersRoute).last().queryValue("search").has_value());
    container.notifier(productionFilterProvider).clear();
}

TEST_F(ProductionTest, AForbiddenListOffersTryAgain)
{
    // The exception name in the reply is for the program; the user must get the app's own sentence
    // about access.
    site.on("GET", workOrdersRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show();
    ASSERT_TRUE(waitForFace(Face::error));
    QWidget *error = screen->list()->currentView();
    EXPECT_TRUE(textsIn(error).contains("You don't have access to this."));
    QPushButton *retry = nullptr;
    for (QPushButton *button : error->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            retry = button;
    ASSERT_NE(retry, nullptr);
    // The good replies replace the refusal before the click, otherwise the retry would meet the
    // same 403 and the rows would never appear.
    serve(3);
    retry->click();
    ASSERT_TRUE(waitForFace(Face::rows));
}

// Follows one selection through both layouts. On the narrow window, Return on the list opens the
// first work order by route; once the window is wide, that work order is selected and its detail
// stands beside the list.
TEST_F(ProductionTest, WideShowsTheFirstAndKeepsTheSelectionAcrossFilters)
{
    serve(5);
    // At 1024 px the frame is still expected to be narrow, with no detail built at all.
    show({1024, 599});
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_FALSE(screen->frame()->isWide());
    EXPECT_EQ(screen->frame()->detail(), nullptr);
    screen->list()->rowsView()->setFocus();
    QTest::keyClick(screen->list()->rowsView(), Qt::Key_Return);
    EXPECT_EQ(router.currentLocation().path, "/production/WO-0");

    screen->resize(1280, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->isWide(); }));
    EXPECT_EQ(screen->frame()->selected(), std::optional<QString>("WO-0"));
    auto *detail = qobject_cast<WorkOrderDetailView *>(screen->frame()->detail());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->id(), "WO-0");

    // Among WO-0 to WO-4 this search leaves WO-3 alone, so the selected WO-0 is no longer in the
    // list. The selection must survive that instead of jumping to the row that is left.
    container.notifier(productionFilterProvider).setSearch("WO-3");
    ASSERT_TRUE(waitUntil([&] { return screen->list()->items().size() == 1; }));
    EXPECT_EQ(screen->frame()->selected(), std::optional<QString>("WO-0"))
        << "a new filter keeps the selection";
    container.notifier(productionFilterProvider).clear();
}

// A long list in Russian whose first, late, work order's item only just fits one line of its
// card: the card is as tall as what it draws, so «Просрочено» stands inside it, and no painted
// part leaves its card or covers another.
TEST_F(ProductionTest, AnItemThatOnlyJustFitsItsLineIsDrawnAsMeasured)
{
    Container russian{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 5, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    const QString item =
        QStringLiteral("Шкаф-купе «Береке» трёхдверный с зеркалом и подсветкой, дуб сонома");
    // The handler and the test share this string. Changing it later changes the next reply without
    // registering the route again, and the handler keeps it alive on its own.
    const auto served = std::make_shared<QString>(item);
    site.on("GET", workOrdersRoute, [served](const RecordedRequest &request) {
        const int offset = request.queryValue("offset").value_or("0").toInt();
        const int limit = request.queryValue("limit").value_or("20").toInt();
        QJsonArray rows;
        // 150 work orders are far more than the window can hold, so the scroll bar is there while
        // the widths are measured.
        for (int i = offset; i < std::min(150, offset + limit); ++i) {
            QJsonObject row =
                workOrderRow(QStringLiteral("MFG-WO-2024-%1").arg(i, 5, 10, QLatin1Char('0')));
            if (i == 0)
                row.insert("item_name", *served);
            rows.append(row);
        }
        return FakeReply::message(QJsonObject{{"orders", rows}});
    });
    screen = std::make_unique<ProductionScreen>(russian, router);
    screen->resize(800, 800);
    screen->show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    PagedRowsView &rows = *screen->list()->rowsView();
    ASSERT_TRUE(rows.verticalScrollBar()->isVisible());

    // The list is at most 720 px wide: the title is the longest start of the name that fits
    // its line beside the state chip with two pixels to spare in a list of that width or less.
    const auto l10n = russian.read(appLocalizationsProvider);
    const int chip =
        StatusChip::sizeFor(workOrderStatusLabel(WorkOrderStatus::inProcess, *l10n), true).width();
    const QFontMetricsF metrics(ThemeHost::current().font(TextRole::titleMedium));
    const auto viewWidthFor = [&](const QString &title) {
        // The advance is rounded up, so a title of 400.3 px counts as 401; rounding down could
        // leave the line a fraction short and elide the text.
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(title))) + 2 + 8 + chip +
               2 * 16 + 2 * PagedRowsView::sideMargin;
    };
    QString title = item;
    // One character goes at a time until the width fits, which gives the longest start. Blanks at
    // the end are trimmed too, so the title that is measured is the title that is served and
    // compared below.
    while (viewWidthFor(title) > 720)
        title = title.chopped(1).trimmed();
    const int viewWidth = viewWidthFor(title);
    *served = title;
    // Reads the list again, now with the shortened title. The wait checks for an empty list before
    // it looks at the first item, since reading item 0 of an empty list is not allowed.
    QTest::keyClick(&rows, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] {
        return screen->list()->face() == Face::rows && !screen->list()->items().isEmpty() &&
               screen->list()->items().at(0).itemName == title;
    }));
    // The screen's width beside its list, read where the list is narrower than its limit.
    screen->resize(700, 800);
    drainEvents(5);
    // The difference is what the screen takes beside the list. If a 700 px screen has a list of
    // 660, the rest is 40, and a wanted list of 650 needs a screen of 690.
    screen->resize(viewWidth + screen->width() - rows.width(), 800);
    drainEvents(5);
    ASSERT_EQ(rows.width(), viewWidth);
    // From this width on the frame shows a detail beside the list, and the sum above would no
    // longer hold.
    ASSERT_LT(screen->width(), MasterDetailFrame::wideWidth);
    EXPECT_TRUE(laidOutWell(*screen));
}

// Asks the card for its facts without painting it. Both cases have the same planned end, 1 May
// against a clock of 10 May, so the status alone decides: in process is late, completed is not.
TEST_F(ProductionTest, CardFacts)
{
    WorkOrderCard card;
    card.setContext(lookupAppLocalizations("en"), QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    struct Case
    {
        WorkOrderStatus status;
        bool late;
    };
    for (const Case &c :
         QList<Case>{{WorkOrderStatus::inProcess, true}, {WorkOrderStatus::completed, false}}) {
        const WorkOrder order = WorkOrderRepository::fromJson(workOrderRow("WO-1"));
        WorkOrder shown = order;
        shown.status = c.status;
        EXPECT_EQ(card.isLate(shown), c.late);
        EXPECT_EQ(card.quantities(shown), "4 / 10");
        const QList<WorkOrderCard::Fact> facts = card.facts(shown);
        // The order is fixed: planned end, deal, then the work order's name. The date is the one
        // marked as danger when late, and the spoken text has to say "Overdue" in just that case,
        // so that lateness is not told by colour alone.
        ASSERT_EQ(facts.size(), 3);
        EXPECT_EQ(facts[0].text, "May 1");
        EXPECT_EQ(facts[0].danger, c.late);
        EXPECT_EQ(facts[1].text, "CRM-DEAL-2024-0007");
        EXPECT_EQ(facts[2].text, "WO-1");
        EXPECT_EQ(card.accessibleText(shown).contains("Overdue"), c.late);
    }
}

// The list in both themes: beside its detail on the wide window, alone on the narrow one, and
// nothing cut, outside its parent, scrolling sideways or faint.
TEST_F(ProductionTest, TheListStandsAloneNarrowAndBesideItsDetailWide)
{
    serve(5);
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(700, 800), QSize(1280, 800)}) {
            // The theme goes in before the screen is built, so that the screen is made under it
            // from the start.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            show(size);
            ASSERT_TRUE(waitForFace(Face::rows));
            // On the wide window the detail loads after the list. Waiting for an operation card
            // keeps the check from measuring a detail that is still loading.
            if (screen->frame()->isWide())
                ASSERT_TRUE(waitUntil([&] {
                    QWidget *detail = screen->frame()->detail();
                    return detail && detail->findChild<QWidget *>("operationCard");
                }));
            const QString tag = QStringLiteral("production-%1-%2")
                                    .arg(dark ? "dark" : "light")
                                    .arg(size.width() > 1024 ? "wide" : "narrow");
            SCOPED_TRACE(tag.toStdString());
            test::expectLaidOut(*screen, tag);
            EXPECT_TRUE(besideOnlyWhenWide(*screen->frame(), *screen->list(),
                                           size.width() >= MasterDetailFrame::wideWidth));
        }
    }
}

// Adds nothing to the fixture; it gives the detail's tests a suite name of their own.
class WorkOrderDetailViewTest : public ProductionTest
{
};

// The detail has no query of its own for one work order: it uses the list's, with the name as the
// search. With no rows served, the page must show the general "Not found." and not a sentence that
// carries the name.
TEST_F(WorkOrderDetailViewTest, TheRouteAsksForTheWorkOrderByName)
{
    serve(0);
    auto detail = std::make_unique<WorkOrderDetailScreen>(container, router, "WO-1");
    detail->resize(800, 900);
    detail->show();
    ASSERT_TRUE(waitUntil(
        [&] { return qobject_cast<ErrorView *>(detail->view()->currentView()) != nullptr; }));
    EXPECT_EQ(site.requestsTo(workOrdersRoute).first().rawQuery, "limit=20&offset=0&search=WO-1");
    const QStringList texts = textsIn(detail->view()->currentView());
    EXPECT_TRUE(texts.contains("Not found."));
    EXPECT_FALSE(texts.contains("Work Order WO-1 not found"));
}

TEST_F(WorkOrderDetailViewTest, OperationsShowTheirFactsAndCompleteOnlyWhenOpen)
{
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1")}}}));
    // The three operations cover the edges of each fact: a sequence of 0 is a real number and is
    // shown, a missing one hides its label, 0.4 minutes is not rounded away, and 0 planned minutes
    // hides the line.
    QJsonObject zero = operationRow("OP-1", "Раскрой");
    zero["sequence"] = 0;
    zero["planned_minutes"] = 12.5;
    QJsonObject small = operationRow("OP-2", "Кромка", "Completed");
    small["planned_minutes"] = 0.4;
    small.remove("sequence");
    // A status the app does not know must count as open, so that work can still be completed when
    // the server gains a new one.
    QJsonObject none = operationRow("OP-3", "Сборка", "Something new");
    none["planned_minutes"] = 0;
    site.on("GET", operationsRoute,
            FakeReply::message(QJsonObject{{"operations", QJsonArray{zero, small, none}}}));
    {
        auto view = std::make_unique<WorkOrderDetailView>(container, router, "WO-1");
        view->resize(800, 1400);
        view->show();
        ASSERT_TRUE(
            waitUntil([&] { return view->findChildren<QWidget *>("operationCard").size() == 3; }));
        const QList<QWidget *> cards = view->findChildren<QWidget *>("operationCard");
        const QStringList first = textsIn(cards[0]);
        EXPECT_TRUE(first.contains("Op #0"));
        EXPECT_TRUE(first.contains("Planned: 12.5 min"));
        EXPECT_TRUE(first.contains("Completed: 3"));
        EXPECT_TRUE(textsIn(cards[1]).contains("Planned: 0.4 min"));
        EXPECT_FALSE(textsIn(cards[1]).join('|').contains("Op #"));
        EXPECT_FALSE(textsIn(cards[2]).join('|').contains("Planned:"));
        EXPECT_NE(cards[0]->findChild<QPushButton *>("completeOperationButton"), nullptr);
        EXPECT_EQ(cards[1]->findChild<QPushButton *>("completeOperationButton"), nullptr)
            << "a completed operation has no button";
        EXPECT_NE(cards[2]->findChild<QPushButton *>("completeOperationButton"), nullptr)
            << "an unknown status keeps it";
        EXPECT_NE(view->findChild<QWidget *>("workOrderLinkedOrder"), nullptr);
    }
    EXPECT_EQ(lookupAppLocalizations("ru")->workOrderOpNumber("0"), "№ 0");
    EXPECT_EQ(lookupAppLocalizations("kk")->workOrderOpNumber("0"), "№ 0");
}

// An operation completed from the keyboard through its dialog: once the page has read the work
// order again, the focus is back on the operation's button, or, when the operation is done and
// has none, on its card; never on another operation's button.
TEST_F(WorkOrderDetailViewTest, AfterACompletionTheFocusIsBackOnTheOperation)
{
    struct Case
    {
        const char *name;
        const char *statusAfter;
        bool onButton;
    };
    const Case cases[] = {{"still open", "Pending", true}, {"done", "Completed", false}};
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1")}}}));
    site.on("POST", "/api/method/" + ProductionCommandRepository::completeOperationPath,
            FakeReply::message(QJsonObject{{"status", "completed"}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with both operations open; without this the reply left by the case
        // before would still be in force.
        site.on("GET", operationsRoute,
                FakeReply::message(
                    QJsonObject{{"operations", QJsonArray{operationRow("OP-1", "Раскрой"),
                                                          operationRow("OP-2", "Кромка")}}}));
        // In a window of its own, as a page stands in the application's: its dialogs are drawn
        // over the window, outside the page.
        auto window = std::make_unique<QWidget>();
        auto *view = new WorkOrderDetailView(container, router, "WO-1");
        (new QVBoxLayout(window.get()))->addWidget(view);
        window->resize(800, 1200);
        window->show();
        // Qt reports a focus widget just for an active window, so the focus checks mean nothing
        // until the window is active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const auto shownCards = [&] {
            QList<QWidget *> cards;
            // findChildren() also returns hidden cards. Counting visible ones keeps a card that is
            // no longer shown from being taken for the operation's.
            for (QWidget *card : view->findChildren<QWidget *>("operationCard"))
                if (card->isVisible())
                    cards.append(card);
            return cards;
        };
        ASSERT_TRUE(waitUntil([&] { return shownCards().size() == 2; }));
        auto *press = shownCards().first()->findChild<QPushButton *>("completeOperationButton");
        ASSERT_NE(press, nullptr);
        press->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press, Qt::Key_Space);
        CompleteOperationDialog *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = findShown<CompleteOperationDialog>()); }));
        // The server has the operation as the answer says, once it is read again.
        QJsonObject after = operationRow("OP-1", "Раскрой", c.statusAfter);
        // Changed after the dialog is open and before it is confirmed, so the page first shows the
        // operation as open and meets the new status when it reads again after the completion.
        site.on("GET", operationsRoute,
                FakeReply::message(QJsonObject{
                    {"operations", QJsonArray{after, operationRow("OP-2", "Кромка")}}}));
        QTest::keyClick(dialog->goodField()->edit(), Qt::Key_Return);

        QWidget *expected = nullptr;
        const bool landed = waitUntil([&] {
            const QList<QWidget *> cards = shownCards();
            if (cards.size() != 2 || findShown<CompleteOperationDialog>())
                return false;
            QWidget *button = cards.first()->findChild<QPushButton *>("completeOperationButton");
            // For "still open" the button itself is expected, and a missing one keeps the wait
            // going. For "done", a button that is still there means the page has not caught up, so
            // nothing is accepted yet; once it is gone the card is expected.
            expected = c.onButton ? button : (button ? nullptr : cards.first());
            return expected && QApplication::focusWidget() == expected;
        });
        QWidget *focused = QApplication::focusWidget();
        EXPECT_TRUE(landed) << "focus on "
                            << (focused ? focused->metaObject()->className() : "nothing");
        // Closes this page before the next case builds its own on the same site and container.
        window.reset();
        drainEvents();
    }
}

// A server that ignores the limit and sends 20,000 operations: the detail holds the ones it
// asked for and no more.
TEST_F(WorkOrderDetailViewTest, OperationsFarBeyondTheLimitShowOnlyThoseAsked)
{
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1")}}}));
    QJsonArray operations;
    for (int i = 0; i < 20000; ++i)
        operations.append(operationRow(QStringLiteral("OP-%1").arg(i), "Раскрой"));
    // A fixed reply, the same whatever limit the query carries, so cutting the list down is left
    // to the app.
    site.on("GET", operationsRoute, FakeReply::message(QJsonObject{{"operations", operations}}));
    auto view = std::make_unique<WorkOrderDetailView>(container, router, "WO-1");
    view->resize(800, 1400);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->findChild<QWidget *>("operationCard"); }));
    EXPECT_EQ(site.requestsTo(operationsRoute).constFirst().queryValue("limit"),
              QString::number(WorkOrderRepository::operationsLimit));
    // Counts all cards that exist, not just the visible ones, so building 20,000 and hiding the
    // rest would fail too.
    EXPECT_EQ(view->findChildren<QWidget *>("operationCard").size(),
              WorkOrderRepository::operationsLimit);
}

// Figures beyond the range of 64-bit whole numbers: no undefined behaviour on the way (the
// sanitizers watch), "—" where the figure stands; a sequence that fits keeps its digits.
TEST_F(WorkOrderDetailViewTest, FiguresBeyondTheRangeShowADash)
{
    QJsonObject order = workOrderRow("WO-1");
    // The largest signed 64-bit number is about 9.22e18, so 1e20 does not fit. The negative
    // quantity beside it does fit and must stay "-1": each figure is judged by itself.
    order["qty"] = 1e20;
    order["produced_qty"] = -1;
    site.on("GET", workOrdersRoute, FakeReply::message(QJsonObject{{"orders", QJsonArray{order}}}));
    QJsonObject operation = operationRow("OP-1", "Раскрой");
    operation["planned_minutes"] = 1e20;
    // As a double this literal rounds up to 9223372036854775808, one more than the largest 64-bit
    // number. It is the closest case to the limit that must still give a dash.
    operation["completed_qty"] = 9223372036854775807.0;
    operation["scrap_qty"] = 1e308;
    // Held as an integer, not a double, the same digits are exact and fit, so the label has to
    // show all of them.
    operation["sequence"] = QJsonValue(qint64(9223372036854775807));
    site.on("GET", operationsRoute,
            FakeReply::message(QJsonObject{{"operations", QJsonArray{operation}}}));
    auto view = std::make_unique<WorkOrderDetailView>(container, router, "WO-1");
    view->resize(800, 1400);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return view->findChild<QWidget *>("operationCard"); }));
    const auto *quantities = view->findChild<TextBlock *>("workOrderQuantities");
    ASSERT_NE(quantities, nullptr);
    EXPECT_EQ(quantities->text(), "-1 / \u2014");
    const QStringList facts = textsIn(view->findChild<QWidget *>("operationCard"));
    EXPECT_TRUE(facts.contains("Planned: \u2014 min")) << facts.join('|').toStdString();
    EXPECT_TRUE(facts.contains("Completed: \u2014"));
    EXPECT_TRUE(facts.contains("Scrap: \u2014"));
    EXPECT_TRUE(facts.contains("Op #9223372036854775807"));
}

// The screen of a work order in both themes: nothing cut, outside its parent, scrolling sideways
// or faint.
TEST_F(WorkOrderDetailViewTest, TheScreenFitsInBothThemes)
{
    // Used here for its operations; the route for work orders is replaced next, since serve(1)
    // would name its one work order WO-0 and the search for WO-1 would find nothing.
    serve(1);
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1")}}}));
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        auto detail = std::make_unique<WorkOrderDetailScreen>(container, router, "WO-1");
        detail->resize(760, 1000);
        detail->show();
        // The card appears once both queries are answered, so the layout is checked and the
        // picture taken with the page filled.
        ASSERT_TRUE(waitUntil([&] { return detail->findChild<QWidget *>("operationCard"); }));
        drainEvents();
        EXPECT_TRUE(laidOutWell(*detail)) << (dark ? "dark" : "light");
        keepPicture(detail.get(), QStringLiteral("work-order-%1").arg(dark ? "dark" : "light"));
    }
}

} // namespace tavrik::test::production_screen_test
