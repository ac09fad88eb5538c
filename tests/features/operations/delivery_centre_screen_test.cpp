/*
 * Runs the delivery board and the work instructions screen against a fake site and checks both
 * what they show and which requests they send. The fixture answers the board's list read, and a
 * test registers its own answers before it opens a screen. It then acts through chips, cards or
 * buttons and waits for the screen or the site to come to rest. Requests are counted after such a
 * wait, so a stray one would be in the count. The tests about double clicks step a clock by hand,
 * so the gap between two presses does not depend on how fast the test runs.
 */
#include "features/operations/presentation/delivery_centre_screen.h"

#include "core/design/controls/filter_chip.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "features/operations/presentation/delivery_details.h"
#include "features/operations/presentation/work_instructions_screen.h"

#include "features/catalogue_fixture.h"
#include "support/double_click_interval.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tavrik::test::delivery_centre_screen_test {

using test::FakeReply;
using test::RecordedRequest;
using Face = PagedListViewBase::Face;

// Ends in a dot, so a bare method name can be appended to it.
const QString api = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.channels_api.");
// Must stay below api: globals of one source file are initialised from top to bottom, and this one
// is built from the other.
const QString listPath = api + "list_deliveries";

// One delivery as the server would send it. The error is filled in for "Failed" and is JSON null
// for any other status.
QJsonObject delivery(const QString &name, const QString &status)
{
    // The attempt count is a fraction, and a card is later expected to read "Attempts: 2", so 2.7
    // has to be cut down and not rounded to 3.
    return {
        {"name", name},
        {"event", "Order SO-0042 is ready"},
        {"recipient_user", "dana@tavrik.kz"},
        {"status", status},
        {"channel", "Telegram"},
        {"attempt_count", 2.7},
        {"body", "Your order is ready for pick-up."},
        {"error", status == "Failed" ? QJsonValue("Bot was blocked by the user") : QJsonValue()},
        {"event_key", "so-ready:SO-0042"}};
}

// The summary is passed in by hand and not worked out from the rows, so the two may disagree. The
// fixture's board has one Failed row while its summary says 2, which shows where a chip's count
// comes from.
QJsonObject board(const QJsonArray &rows, const QJsonObject &summary)
{
    return {{"deliveries", rows}, {"summary", summary}};
}

class DeliveryCentreTest : public test::CatalogueTest
{
protected:
    // A test that registers another answer for the same path relies on the later one taking over
    // from this one.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // A read without a status counts as "All". The rows are not filtered: a read for "Failed"
        // gets the same three deliveries as "All".
        site.on("GET", listPath, [](const RecordedRequest &request) {
            const QString status = request.queryValue("status").value_or("All");
            // "Sent" is the one status answered without rows, and it is how a test brings up the
            // empty face.
            if (status == "Sent")
                return FakeReply::message(board({}, {{"Failed", 2}}));
            return FakeReply::message(
                board({delivery("D1", "Failed"), delivery("D2", "Sent"), delivery("D3", "Pending")},
                      {{"Failed", 2}}));
        });
    }

    // Opens a new board and returns once rows are showing, so the list answer in force must hold
    // at least one delivery. The wait is checked with EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value. The new screen is built before the old one is
    // destroyed; tests that open several call screen.reset() first.
    DeliveryCentreScreen &show(QSize size = {900, 800})
    {
        screen = std::make_unique<DeliveryCentreScreen>(*container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->list()->face() == Face::rows; }));
        return *screen;
    }

    // The list reads recorded so far, oldest first. Tests take the size before an action and
    // compare it afterwards.
    QList<RecordedRequest> reads() const { return site.requestsTo(listPath); }

    // Null until show() is called. As a member of the derived fixture it is destroyed before
    // anything the base fixtures hold as members.
    std::unique_ptr<DeliveryCentreScreen> screen;
};

TEST_F(DeliveryCentreTest, ChipsCountEveryStatusAndFilter)
{
    show();
    QStringList labels;
    for (const QString &key : screen->chips()->keys())
        labels << screen->chips()->chip(key)->text();
    // The summary names only "Failed", so the other statuses fall back to 0 although the rows
    // include a Sent and a Pending delivery. "All" carries no count.
    EXPECT_EQ(labels, (QStringList{"All", "Pending 0", "Sent 0", "Retrying 0", "Failed 2",
                                   "Dead Letter 0"}));
    // The "All" filter is sent by leaving the status out, not by sending the word.
    EXPECT_FALSE(reads().first().queryValue("status").has_value());
    screen->chips()->chip("filter:Sent")->click();
    ASSERT_TRUE(test::waitUntil([&] { return screen->list()->face() == Face::empty; }));
    EXPECT_EQ(reads().last().queryValue("status"), "Sent");
    auto *line = qobject_cast<TextBlock *>(screen->list()->currentView());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Nothing has been sent yet.");
    EXPECT_TRUE(screen->chips()->chip("filter:Sent")->isChecked());
    // Taken after the "Sent" board has been read, so going back to "All" must bring its rows up
    // again without adding a request.
    const qsizetype before = reads().size();
    screen->chips()->chip("filter:All")->click();
    ASSERT_TRUE(test::waitUntil([&] { return screen->list()->face() == Face::rows; }));
    EXPECT_EQ(reads().size(), before) << "a loaded board is kept";
}

TEST_F(DeliveryCentreTest, ACardOpensAndItsActionsReadEveryBoardAgain)
{
    // The retry is refused, so the test also shows that the board is read again after a failed
    // action.
    site.on("POST", api + "retry_delivery",
            FakeReply::failure(417, "ValidationError", {"Not now"}));
    show();
    EXPECT_EQ(screen->details("D1"), nullptr);
    PagedRowsView *rows = screen->list()->rowsView();
    // Opens the card by keyboard: the first row is D1, the first delivery of the answer, and
    // Return acts on the current row.
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(0, 0));
    QTest::keyClick(rows, Qt::Key_Return);
    ASSERT_NE(screen->details("D1"), nullptr);
    DeliveryDetails *details = screen->details("D1");
    ASSERT_NE(details->retryButton(), nullptr);
    ASSERT_NE(details->cancelButton(), nullptr);
    EXPECT_TRUE(textsOf(details).contains("Attempts: 2"));
    EXPECT_TRUE(textsOf(details).contains("Bot was blocked by the user"));

    // Counted before the click, so that the read which follows the refused retry can be told from
    // the one that opened the board.
    const qsizetype before = reads().size();
    details->retryButton()->click();
    // Checked straight after the click with no wait between, so the busy state has to be set by
    // the click itself and not by the answer.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(screen->retryAllButton()->isEnabled());
    ASSERT_TRUE(test::waitUntil([&] { return reads().size() > before; }));
    EXPECT_EQ(site.requestsTo(api + "retry_delivery").first().json(),
              (QJsonObject{{"name", "D1"}}));
    ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_TRUE(screen->retryAllButton()->isEnabled());

    // A sent delivery offers neither action; a pending one only Cancel.
    screen->toggle("D2");
    screen->toggle("D3");
    ASSERT_NE(screen->details("D2"), nullptr);
    EXPECT_EQ(screen->details("D2")->retryButton(), nullptr);
    EXPECT_EQ(screen->details("D2")->cancelButton(), nullptr);
    EXPECT_EQ(screen->details("D3")->retryButton(), nullptr);
    EXPECT_NE(screen->details("D3")->cancelButton(), nullptr);
    screen->toggle("D2");
    // Pending events are run before the look-up, so that a removal put off to the event loop has
    // taken place.
    test::drainEvents();
    EXPECT_EQ(screen->details("D2"), nullptr);
}

// Every card's actions are busy while one runs; once its answer is in, the card pressed keeps
// its own presses for the rest of the double-click interval: its second press sends nothing,
// another card's action pressed within the interval goes out, and a press of the first card once
// the interval has passed is a write of its own.
TEST_F(DeliveryCentreTest, APressHoldsOnlyTheCardPressed)
{
    // Time between the presses is moved by hand. With the first press at 0 ms, the second comes at
    // 150 ms and the press on D3 at 250 ms, both inside the 400 ms interval.
    SteppedClock clock;
    const DoubleClickInterval interval(400);
    site.on("POST", api + "retry_delivery", FakeReply::message(QJsonObject{{"ok", true}}));
    site.on("POST", api + "cancel_delivery", FakeReply::message(QJsonObject{{"ok", true}}));
    show();
    screen->toggle("D1");
    screen->toggle("D3");
    test::drainEvents();
    // The buttons are looked up at each use, because the board is read again after an action and a
    // kept pointer might no longer be the one on the card.
    const auto retryOfD1 = [&] { return screen->details("D1")->retryButton(); };
    const auto cancelOfD3 = [&] { return screen->details("D3")->cancelButton(); };
    ASSERT_NE(screen->details("D1"), nullptr);
    ASSERT_NE(screen->details("D3"), nullptr);
    ASSERT_TRUE(retryOfD1()->isVisible());
    ASSERT_TRUE(cancelOfD3()->isVisible());
    // Two waits, as they cover different things: the screen ceasing to be busy marks the end of
    // the action, while the site may still have reads to answer.
    const auto settled = [&] {
        return test::waitUntil([&] { return !screen->isBusy(); }) && test::waitUntilSettled(site);
    };

    QTest::mouseClick(retryOfD1(), Qt::LeftButton);
    EXPECT_FALSE(cancelOfD3()->isEnabled()) << "one action at a time";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(cancelOfD3()->isEnabled());
    clock.advance(std::chrono::milliseconds(150));
    QTest::mouseClick(retryOfD1(), Qt::LeftButton); // the second press of a double click
    clock.advance(std::chrono::milliseconds(100));
    QTest::mouseClick(cancelOfD3(), Qt::LeftButton);
    // If the hold on D1 also covered D3, no cancel would be sent and this wait would run out.
    ASSERT_TRUE(
        test::waitUntil([&] { return !site.requestsTo(api + "cancel_delivery").isEmpty(); }));
    ASSERT_TRUE(settled());
    const QList<RecordedRequest> cancels = site.requestsTo(api + "cancel_delivery");
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(cancels.first().json(), (QJsonObject{{"name", "D3"}}));
    const QList<RecordedRequest> retries = site.requestsTo(api + "retry_delivery");
    // Counted after D3's cancel has settled, so a retry sent late by D1's second press would show
    // up here as a second request.
    ASSERT_EQ(retries.size(), 1);
    EXPECT_EQ(retries.first().json(), (QJsonObject{{"name", "D1"}}));

    clock.passDoubleClickInterval();
    QTest::mouseClick(retryOfD1(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(site.requestsTo(api + "retry_delivery").size(), 2) << "a press of its own";
}

// A retry the server answers at once changes the delivery it is read back as (one attempt more):
// the card shows the new reading with the same Retry button, so the second click of a double
// click, coming after the answer, is still part of the first and sends nothing.
TEST_F(DeliveryCentreTest, ADoubleClickOnRetryOfADeliveryReadBackChangedRetriesOnce)
{
    SteppedClock clock;
    const DoubleClickInterval interval(400);
    // Shared by both answers below: each retry adds one and each list read reports the current
    // number, 2 before the retry and 3 after it. The lambdas hold their own reference, so the
    // number lives as long as they do.
    auto attempts = std::make_shared<int>(2);
    site.on("GET", listPath, [attempts](const RecordedRequest &) {
        QJsonObject failed = delivery("D1", "Failed");
        failed["attempt_count"] = *attempts;
        return FakeReply::message(board({failed}, {{"Failed", 1}}));
    });
    site.on("POST", api + "retry_delivery", [attempts](const RecordedRequest &) {
        ++*attempts;
        return FakeReply::message(QJsonObject{{"ok", true}});
    });
    show();
    screen->toggle("D1");
    test::drainEvents();
    // A QPointer turns null when its button is deleted, so the later comparison fails if the card
    // was rebuilt, even if a new button were to get the same address.
    const QPointer<QPushButton> retry = screen->details("D1")->retryButton();
    ASSERT_TRUE(retry);

    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy(); }));
    ASSERT_TRUE(test::waitUntilSettled(site));
    // Waits for the changed reading, 2 + 1 = 3 attempts, to reach the card. Otherwise the second
    // click could land before the card was updated and the test would prove nothing about it.
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->details("D1") && screen->details("D1")->delivery().attemptCount == 3;
    }));
    ASSERT_EQ(screen->details("D1")->retryButton(), retry.data()) << "the same button";
    clock.advance(std::chrono::milliseconds(150));
    QTest::mouseClick(screen->details("D1")->retryButton(), Qt::LeftButton);
    // A swallowed click leaves the screen idle, so this passes at once. The wait on the site then
    // gives a wrongly sent retry time to be recorded before the count.
    ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy(); }));
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(api + "retry_delivery").size(), 1);
}

// Within the double-click interval of a press on one card's action, another card's action
// farther than the double-click distance, clicked or pressed with Space, is a write of its own.
TEST_F(DeliveryCentreTest, AnotherCardsActionWithinTheIntervalIsAWriteOfItsOwn)
{
    SteppedClock clock;
    const DoubleClickInterval interval(400);
    site.on("POST", api + "retry_delivery", FakeReply::message(QJsonObject{{"ok", true}}));
    site.on("POST", api + "cancel_delivery", FakeReply::message(QJsonObject{{"ok", true}}));
    // One way of pressing the second card's button, with a name that marks a failure in the trace.
    struct Case
    {
        const char *name;
        std::function<void(QPushButton *)> press;
    };
    const QList<Case> cases{
        {"click", [](QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }},
        {"Space",
         [](QPushButton *button) {
             // Gives the button focus as the Tab key would, then presses it with Space, so no
             // mouse position is involved.
             button->setFocus(Qt::TabFocusReason);
             QTest::keyClick(button, Qt::Key_Space);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show();
        screen->toggle("D1");
        screen->toggle("D3");
        test::drainEvents();
        // Lets each case count its requests from zero; the answers registered above the loop stay
        // in force.
        site.clearRequests();
        QPushButton *retry = screen->details("D1")->retryButton();
        QPushButton *cancel = screen->details("D3")->cancelButton();
        // The buttons sit on different cards, so their centres are compared in global coordinates.
        const QPoint retryAt = retry->mapToGlobal(retry->rect().center());
        const QPoint cancelAt = cancel->mapToGlobal(cancel->rect().center());
        // Makes sure the layout really puts the buttons far apart: with a double-click distance of
        // 5, the horizontal and vertical gaps together must exceed 10.
        ASSERT_GT((retryAt - cancelAt).manhattanLength(),
                  2 * QGuiApplication::styleHints()->mouseDoubleClickDistance());

        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy(); }));
        ASSERT_TRUE(test::waitUntilSettled(site));
        clock.advance(std::chrono::milliseconds(150));
        // Looked up again, since the board has been read anew since the pointer above was taken.
        c.press(screen->details("D3")->cancelButton());
        ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy(); }));
        ASSERT_TRUE(test::waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo(api + "retry_delivery").size(), 1);
        const QList<RecordedRequest> cancels = site.requestsTo(api + "cancel_delivery");
        ASSERT_EQ(cancels.size(), 1);
        EXPECT_EQ(cancels.first().json(), (QJsonObject{{"name", "D3"}}));
        // Without this the next case's first press would fall within the interval of this case's
        // presses.
        clock.passDoubleClickInterval();
        screen.reset();
    }
}

TEST_F(DeliveryCentreTest, RetryAllKeepsTheFilterAndReadsItsBoardAgain)
{
    site.on("POST", api + "retry_all_deliveries", FakeReply::message(QJsonObject{{"sent", 3}}));
    show();
    screen->chips()->chip("filter:Failed")->click();
    // Waits for the request first, because the rows of "All" are still showing and the wait for
    // the rows face alone could pass too early.
    ASSERT_TRUE(test::waitUntil([&] { return reads().last().queryValue("status") == "Failed"; }));
    ASSERT_TRUE(test::waitUntil([&] { return screen->list()->face() == Face::rows; }));
    const qsizetype before = reads().size();
    screen->retryAllButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return reads().size() > before; }));
    EXPECT_EQ(reads().last().queryValue("status"), "Failed");
    EXPECT_EQ(screen->filter(), "Failed");
    // The request carries no body, so neither the filter nor any delivery names are sent with it.
    EXPECT_TRUE(site.requestsTo(api + "retry_all_deliveries").first().body.isEmpty());
}

TEST_F(DeliveryCentreTest, WorkInstructionsAreReadOnceAndColoured)
{
    site.on("GET", api + "list_work_instructions",
            FakeReply::message(QJsonObject{
                {"instructions", QJsonArray{QJsonObject{{"name", "WI-1"},
                                                        {"owner", "boss@tavrik.kz"},
                                                        {"employee_user", "driver@tavrik.kz"},
                                                        {"instruction", "Deliver SO-0042"},
                                                        {"status", "Clarification Requested"},
                                                        {"response", "Which door?"}},
                                            QJsonObject{{"name", "WI-2"},
                                                        {"owner", "boss@tavrik.kz"},
                                                        {"employee_user", "cutter@tavrik.kz"},
                                                        {"instruction", "Cut 12 panels"},
                                                        {"status", "Completed"},
                                                        {"sales_order", "SO-0042"},
                                                        {"channel", "WhatsApp"},
                                                        {"response_seconds", 3599}}}}}));
    // This local hides the fixture's screen of the same name, which holds the other screen type
    // and stays null in this test.
    auto screen = std::make_unique<WorkInstructionsScreen>(*container);
    screen->resize(800, 700);
    screen->show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<QWidget *>("instruction:WI-2"); }));
    const QStringList first = textsOf(screen->findChild<QWidget *>("instruction:WI-1"));
    EXPECT_TRUE(first.contains("«Which door?»"));
    EXPECT_TRUE(first.contains("boss@tavrik.kz"));
    // WI-1 has a response but no response_seconds, so no answering time may be shown, not even a
    // zero one.
    EXPECT_FALSE(first.join('|').contains("Answered in"));
    const QStringList second = textsOf(screen->findChild<QWidget *>("instruction:WI-2"));
    EXPECT_TRUE(second.contains("boss@tavrik.kz · SO-0042 · WhatsApp"));
    // 3599 seconds are 59 minutes and 59 seconds; the part minute is dropped, not rounded up to an
    // hour.
    EXPECT_TRUE(second.contains("Answered in 59m"));
    screen.reset();
    test::drainEvents();
    // A second screen on the same container must find the instructions already loaded. The total
    // stays at one request, so what was read outlives the first screen.
    screen = std::make_unique<WorkInstructionsScreen>(*container);
    screen->show();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(api + "list_work_instructions").size(), 1);
}

// Every filter chip is seen whole with its count where the window is narrow, in both themes: the
// row wraps onto another line rather than cutting the last chip at its edge («Dead Letter 1…»).
TEST_F(DeliveryCentreTest, EveryChipIsSeenWholeAtNarrowWidthsInBothThemes)
{
    // Takes the place of the fixture's answer with counts of up to five digits, which make the
    // chips wider and the row harder to fit.
    site.on("GET", listPath,
            FakeReply::message(board({delivery("D1", "Dead Letter")}, {{"Pending", 1204},
                                                                       {"Sent", 40960},
                                                                       {"Retrying", 12},
                                                                       {"Failed", 2},
                                                                       {"Dead Letter", 1}})));
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 800}) {
            SCOPED_TRACE(QString("%1-%2").arg(dark ? "dark" : "light").arg(width).toStdString());
            // The old screen and its pending events are cleared away before the next is built, so
            // each pass lays out a fresh screen under the theme just installed.
            screen.reset();
            test::drainEvents();
            show({width, 800});
            test::drainEvents(5);
            const FilterChipRow *row = screen->chips();
            // "All" and the five statuses. Without this check, a missing chip would simply be
            // skipped by the loop below.
            ASSERT_EQ(row->keys().size(), 6);
            for (const QString &key : row->keys()) {
                const FilterChip *chip = row->chip(key);
                EXPECT_TRUE(chip->isVisible()) << key.toStdString();
                // The visible region is clipped by the parents, so its bounds equal the chip's own
                // rectangle only when no edge is cut off.
                EXPECT_EQ(chip->visibleRegion().boundingRect(), chip->rect()) << key.toStdString();
            }
            EXPECT_EQ(row->chip("filter:Dead Letter")->text(), "Dead Letter 1");
            EXPECT_TRUE(test::laidOutWell(*screen));
        }
    }
}

// The board with a card open and the work instructions, both themes, narrow and wide: no text
// cut, nothing reaching outside its parent, no sideways scrolling, no faint text.
TEST_F(DeliveryCentreTest, TheBoardAndTheInstructionsFitBothWidthsInBothThemes)
{
    site.on(
        "GET", api + "list_work_instructions",
        FakeReply::message(QJsonObject{
            {"instructions", QJsonArray{QJsonObject{{"name", "WI-1"},
                                                    {"owner", "boss@tavrik.kz"},
                                                    {"employee_user", "driver@tavrik.kz"},
                                                    {"instruction", "Deliver SO-0042 to Abay 12"},
                                                    {"status", "Rejected"},
                                                    {"response", "Car is broken"},
                                                    {"response_seconds", 75}}}}}));
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1280}) {
            // Gives for example "dark-700", which names the pass in a failure and keeps the
            // pictures of the four passes apart.
            const QString tag = QString("%1-%2").arg(dark ? "dark" : "light").arg(width);
            SCOPED_TRACE(tag.toStdString());
            screen.reset();
            test::drainEvents();
            show({width, 800});
            // D1 is the failed delivery, whose open card shows an error text and both actions, so
            // it has more to fit than the others.
            screen->toggle("D1");
            test::drainEvents(5);
            ASSERT_NE(screen->details("D1"), nullptr);
            EXPECT_TRUE(test::laidOutWell(*screen));
            test::keepPicture(screen.get(), "deliveries-" + tag);
            // Lives for one pass only, so each theme and width gets an instructions screen of its
            // own.
            WorkInstructionsScreen instructions(*container);
            instructions.resize(width, 700);
            instructions.show();
            // The cards appear once the instructions have arrived; checking the layout earlier
            // would judge a screen without them.
            ASSERT_TRUE(test::waitUntil(
                [&] { return instructions.findChild<QWidget *>("instruction:WI-1"); }));
            test::drainEvents(5);
            EXPECT_TRUE(test::laidOutWell(instructions));
            test::keepPicture(&instructions, "instructions-" + tag);
        }
    }
}

} // namespace tavrik::test::delivery_centre_screen_test
