/*
 * Drives the workstations screen against a fake site that answers by HTTP method and route, and
 * checks what a worker would read on it. Two tests need no screen and check number formats and
 * plurals directly. The others set the site's replies first, then call show(), then poll with
 * waitUntil, because replies reach the widgets through the event loop. Widgets are found by type
 * or object name, so renaming an object in the screen breaks the waits here.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/workstation_repository.h"
#include "features/production/presentation/complete_operation_button.h"
#include "features/production/presentation/station_queue_view.h"
#include "features/production/presentation/workstations_screen.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "features/production/production_replies.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::workstations_screen_test {

// The routes are put together from the repositories' own path constants, so a changed path moves
// the test along with it. It also means these tests cannot notice a wrong path.
const QString stationsRoute = "/api/method/" + WorkstationRepository::workstationsPath;
const QString queueRoute = "/api/method/" + WorkstationRepository::stationQueuePath;
const QString completeRoute = "/api/method/" + ProductionCommandRepository::completeOperationPath;

// Collects text from the TextBlocks at any depth below the widget, hidden ones included, but not
// from the widget itself. The widget must not be null, since the search is called on it directly.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const TextBlock *block : widget->findChildren<TextBlock *>())
        texts << block->text();
    return texts;
}

TEST(StationFacts, QuantitiesAndMinutesAreShownAsTheyStand)
{
    const auto en = lookupAppLocalizations("en");
    struct Case
    {
        double completed, ordered, minutes;
        QString quantity;
        std::optional<QString> time;
    };
    // With nothing completed the done part is dropped, so 0 of 10 reads "10 шт" and not "0 / 10
    // шт". Zero minutes gives no text at all, while half a minute stays "0.5 min".
    for (const Case &c :
         QList<Case>{{2.7, 4, 12.9, "Quantity: 2.7 / 4 шт", "12.9 min"},
                     {0, 10, 0.5, "Quantity: 10 шт", "0.5 min"},
                     {0.4, 3.99, 0, "Quantity: 0.4 / 3.99 шт", std::nullopt},
                     {0.001, 1250.75, 718.5, "Quantity: 0.001 / 1,250.75 шт", "718.5 min"},
                     {4875000.5, 123456789.99, 2.7, "Quantity: 4,875,000.5 / 123,456,789.99 шт",
                      "2.7 min"}}) {
        StationOperation operation;
        operation.completedQty = c.completed;
        operation.orderQty = c.ordered;
        operation.plannedMinutes = c.minutes;
        EXPECT_EQ(stationFacts::quantity(operation, *en), c.quantity);
        EXPECT_EQ(stationFacts::minutes(operation, *en), c.time);
    }
    StationOperation russian;
    russian.completedQty = 2.7;
    russian.orderQty = 1250.75;
    russian.plannedMinutes = 0.5;
    for (const char *language : {"ru", "kk"}) {
        const auto l10n = lookupAppLocalizations(language);
        EXPECT_EQ(stationFacts::quantity(russian, *l10n),
                  l10n->workstationQtyLabel() + "2,7 / 1\u00A0250,75 шт");
        EXPECT_EQ(stationFacts::minutes(russian, *l10n), "0,5" + l10n->workstationDuration());
    }
    EXPECT_EQ(stationFacts::quantity(russian, *lookupAppLocalizations("ru")),
              "Количество: 2,7 / 1\u00A0250,75 шт");
}

// Russian picks the noun by the last two digits, not the last one alone: 21 takes the form of 1,
// but 11 takes the form of 5. English gives zero the plural.
TEST(StationFacts, WaitingCountPlurals)
{
    const auto ru = lookupAppLocalizations("ru");
    const auto en = lookupAppLocalizations("en");
    EXPECT_EQ(ru->workstationWaitingCount(1), "1 операция");
    EXPECT_EQ(ru->workstationWaitingCount(2), "2 операции");
    EXPECT_EQ(ru->workstationWaitingCount(5), "5 операций");
    EXPECT_EQ(ru->workstationWaitingCount(11), "11 операций");
    EXPECT_EQ(ru->workstationWaitingCount(21), "21 операция");
    EXPECT_EQ(en->workstationWaitingCount(0), "0 operations");
    EXPECT_EQ(en->workstationWaitingCount(1), "1 operation");
    EXPECT_EQ(lookupAppLocalizations("kk")->workstationWaitingCount(5), "5 операция");
}

// Member order matters. The site comes before the container, whose client is made from it, and the
// screen comes last, so it is destroyed first, while the container and the site it was built on
// still exist.
class WorkstationsTest : public ThemedTest
{
protected:
    FakeSite site;
    // GoogleTest builds a new fixture for each test, so preferences and outbox start afresh and
    // nothing queued or saved leaks from one test to the next. The language is fixed to English
    // because the expected texts are.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    ReducedMotion still{true};
    std::unique_ptr<WorkstationsScreen> screen;

    // No workstation stands for a route that names none. The default size is a narrow window;
    // tests of the wide layout pass 1280 by 800. A second call replaces the screen, so pointers
    // into the earlier one must not be kept.
    WorkstationsScreen &show(std::optional<QString> workstation, QSize size = {700, 800})
    {
        screen = std::make_unique<WorkstationsScreen>(container, workstation);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    // Null while the frame has no detail or shows something else there, such as the placeholder.
    // Tests ask again inside each wait instead of keeping the pointer, since the detail can change
    // while events run.
    StationQueueView *queue() const
    {
        return qobject_cast<StationQueueView *>(screen->frame()->detail());
    }
};

TEST_F(WorkstationsTest, TheRoutesWorkstationIsAskedForBeforeTheList)
{
    // The list request is left hanging, so if the queue waited for the list, the wait for its
    // request below would fail.
    site.on("GET", stationsRoute, FakeReply::stall());
    site.on("GET", queueRoute,
            FakeReply::message(
                QJsonObject{{"operations", QJsonArray{stationOperationRow("OP-1", "WO-1")}}}));
    show(QStringLiteral("ЧПУ"));
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(queueRoute).isEmpty(); }));
    EXPECT_EQ(site.requestsTo(queueRoute).first().queryValue("workstation"), "ЧПУ");
    EXPECT_EQ(site.stalledCount(), 1) << "the list has not arrived";
    ASSERT_NE(queue(), nullptr);
    EXPECT_EQ(queue()->workstation(), "ЧПУ");
    ASSERT_NE(screen->closeButton(), nullptr) << "narrow: the queue with Close";
    ASSERT_TRUE(waitUntil([&] { return queue()->findChild<QWidget *>("stationOperationCard"); }));
    const QStringList facts = textsIn(queue());
    // These figures come from the row made by stationOperationRow: 3 done of 10 ordered, a due
    // date and 30 planned minutes.
    EXPECT_TRUE(facts.contains("Quantity: 3 / 10 шт"));
    EXPECT_TRUE(facts.contains("Due: 2025-03-01"));
    EXPECT_TRUE(facts.contains("30 min"));
    // The hanging list is answered at last, with an object that has no "workstations" in it. Close
    // must still clear the selection and leave the narrow frame without a detail.
    site.answerStalled(FakeReply::message(QJsonObject{}));
    QTest::mouseClick(screen->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !screen->frame()->selected(); }));
    EXPECT_EQ(screen->frame()->detail(), nullptr);
}

// Follows one completion from end to end: the wide screen selects a station, its card opens the
// dialog, the dialog posts, and both the queue and the list of stations catch up.
TEST_F(WorkstationsTest, CompletingTheLastOperationEmptiesTheQueueAndReadsTheListAgain)
{
    int queueReads = 0;
    site.on(
        "GET", stationsRoute,
        FakeReply::message(QJsonObject{
            {"workstations", QJsonArray{workstationRow("Раскрой", 1), workstationRow("ЧПУ", 0)}}}));
    // The first read returns the operation and each later one returns nothing, as a server would
    // after the completion. A second read before the click would take the card away too early.
    site.on("GET", queueRoute, [&queueReads](const RecordedRequest &) {
        ++queueReads;
        return FakeReply::message(QJsonObject{
            {"operations",
             queueReads == 1 ? QJsonArray{stationOperationRow("OP-1", "WO-1")} : QJsonArray{}}});
    });
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    show(std::nullopt, {1280, 800});
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->selected() == "Раскрой"; }))
        << "wide: the first workstation once the list arrived";
    // The selection is set before the queue's reply arrives, so the card needs a wait of its own.
    ASSERT_TRUE(waitUntil(
        [&] { return queue() && queue()->findChild<QWidget *>("stationOperationCard"); }));
    // Taken before the completion and compared with "greater than" later, so the test does not
    // depend on how many times the list was read while the screen opened.
    const qsizetype listReads = site.requestsTo(stationsRoute).size();
    auto *button = queue()->findChild<CompleteOperationButton *>();
    ASSERT_NE(button, nullptr);
    CompleteOperationDialog *dialog = button->openDialog();
    EXPECT_EQ(dialog->goodField()->text(), "7") << "10 ordered, 3 done";
    dialog->completeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return queue()->findChild<QWidget *>("stationQueueDone"); }));
    EXPECT_TRUE(textsIn(queue()).contains("All done at this workstation"));
    // There is no further wait here: the new list request must already have gone out by the time
    // the finished view is up.
    EXPECT_GT(site.requestsTo(stationsRoute).size(), listReads);
    // The request names the operation "Кромка", not the "OP-1" the row was made with.
    EXPECT_EQ(site.requestsTo(completeRoute).first().json().value("operation"), "Кромка");
}

// Figures no screen can show as they came: nothing undefined happens on the way (the sanitizers
// watch), a count beyond 32 bits keeps its digits, and "—" stands for a figure beyond 64 bits.
TEST_F(WorkstationsTest, FiguresBeyondTheRangeShowADash)
{
    // 4294967301 is 2^32 + 5, so a count cut to 32 bits would read 5. 1e20 is past the 64-bit
    // limit of about 9.22e18 and has to become a dash.
    site.on(
        "GET", stationsRoute,
        FakeReply::message(QJsonObject{
            {"workstations", QJsonArray{QJsonObject{{"name", "Раскрой"},
                                                    {"waiting", QJsonValue(qint64(4294967301))}},
                                        QJsonObject{{"name", "ЧПУ"}, {"waiting", 1e20}}}}}));
    QJsonObject huge = stationOperationRow("OP-1", "WO-1");
    huge["order_qty"] = 1e20;
    // A negative completed quantity counts as nothing done: the card is expected to read "— шт",
    // without the "done / ordered" form.
    huge["completed_qty"] = -1;
    // A double cannot hold 2^63 - 1, so this literal rounds up to 2^63, just one past the largest
    // 64-bit integer. A range check written with "greater than" that number would let it through.
    huge["planned_minutes"] = 9223372036854775807.0;
    QJsonObject done = stationOperationRow("OP-2", "WO-2");
    // Still a finite double, but multiplying it by 100 would already give infinity. The null
    // ordered quantity beside it reads as 0, hence "— / 0 шт".
    done["completed_qty"] = 1e308;
    done["order_qty"] = QJsonValue::Null;
    done["planned_minutes"] = QJsonValue::Null;
    site.on("GET", queueRoute,
            FakeReply::message(QJsonObject{{"operations", QJsonArray{huge, done}}}));
    show(std::nullopt, {1280, 800});
    ASSERT_TRUE(waitUntil([&] {
        return queue() && queue()->findChildren<QWidget *>("stationOperationCard").size() == 2;
    }));
    QStringList chips;
    for (const StatusChip *chip : screen->listView()->findChildren<StatusChip *>())
        chips << chip->label();
    // The dash stands alone, without the word "operations", because there is no number to choose a
    // plural for.
    EXPECT_EQ(chips, (QStringList{"4294967301 operations", "\u2014"}));
    // The checks by index rely on the cards being found in the order of the rows: the huge one
    // first, then the done one.
    const QList<QWidget *> cards = queue()->findChildren<QWidget *>("stationOperationCard");
    EXPECT_TRUE(textsIn(cards[0]).contains("Quantity: \u2014 шт"));
    EXPECT_TRUE(textsIn(cards[0]).contains("\u2014 min"));
    EXPECT_TRUE(textsIn(cards[1]).contains("Quantity: \u2014 / 0 шт"));
    // The completion dialog of the huge one: its preview cannot count the pay either.
    auto *button = cards[0]->findChild<CompleteOperationButton *>();
    ASSERT_NE(button, nullptr);
    CompleteOperationDialog *dialog = button->openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->previewText(), "Сдельно: \u2014");
}

// Without a list there is no first workstation to select, so the wide detail side must hold the
// placeholder instead of a queue. That is why no reply is set for the queue route.
TEST_F(WorkstationsTest, AWideFailedListShowsTheErrorAndThePlaceholder)
{
    site.on("GET", stationsRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show(std::nullopt, {1280, 800});
    ASSERT_TRUE(waitUntil([&] {
        return screen->listView() &&
               textsIn(screen->listView()).contains("You don't have access to this.");
    }));
    QWidget *detail = screen->frame()->detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->objectName(), "workstationsPlaceholder");
}

// The stations and a queue, in both themes: beside each other on the wide window, the queue in
// place of the list on the narrow one, and nothing cut, outside its parent, scrolling sideways or
// faint.
TEST_F(WorkstationsTest, TheQueueStandsBesideOrInPlaceOfTheListInBothThemes)
{
    site.on("GET", stationsRoute,
            FakeReply::message(QJsonObject{
                {"workstations", QJsonArray{workstationRow("Раскрой", 1), workstationRow("ЧПУ", 0),
                                            workstationRow("Сборка", 21)}}}));
    // A row without a status and with nothing done, so the layout is also checked for a card that
    // has less to show.
    QJsonObject second = stationOperationRow("OP-2", "WO-2");
    second.remove("status");
    second["completed_qty"] = 0;
    site.on("GET", queueRoute,
            FakeReply::message(QJsonObject{
                {"operations", QJsonArray{stationOperationRow("OP-1", "WO-1"), second}}}));
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(700, 800), QSize(1280, 800)}) {
            // The theme goes in before the screen is built, so the screen is made under it and not
            // restyled afterwards.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            // The narrow window needs the route to name a station, or it would show the list and
            // no queue. The wide one selects the first station by itself, so both end on
            // "Раскрой". The 1024 merely tells the two sizes apart; the layout check below uses
            // the frame's own limit.
            show(size.width() > 1024 ? std::nullopt : std::optional<QString>("Раскрой"), size);
            ASSERT_TRUE(waitUntil(
                [&] { return queue() && queue()->findChild<QWidget *>("stationOperationCard"); }));
            // Lets pending layout work finish, since the checks below measure geometry.
            drainEvents();
            const QString tag = QStringLiteral("workstations-%1-%2")
                                    .arg(dark ? "dark" : "light")
                                    .arg(size.width() > 1024 ? "wide" : "narrow");
            // Adds the combination, such as "workstations-dark-narrow", to each failure reported
            // in this pass of the loop.
            SCOPED_TRACE(tag.toStdString());
            ASSERT_NE(screen->listView(), nullptr);
            // Narrow, the route's station shows its queue in place of the list.
            EXPECT_TRUE(besideOnlyWhenWide(*screen->frame(), *screen->listView(),
                                           size.width() >= MasterDetailFrame::wideWidth, true));
            test::expectLaidOut(*screen, tag);
        }
    }
}

} // namespace tavrik::test::workstations_screen_test
