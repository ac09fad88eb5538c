/*
 * Covers reporting work done on an operation, from the rules that propose, read and price a
 * quantity to the dialog that sends it and the queue that keeps it when no answer comes. The
 * fixture joins a button in a real window to a fake site, an outbox over a fake secure store and a
 * counter of reloads. A test that submits sets the site's reply first, opens the dialog through
 * the button, then lets the event loop run until the dialog, the message bar, the counter or the
 * recorded requests show the result.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_button.h"
#include "features/production/presentation/operation_completion.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/fake_secure_store.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString completeRoute = "/api/method/" + ProductionCommandRepository::completeOperationPath;

TEST(OperationCompletionRules, InitialQuantity)
{
    struct Case
    {
        double quantity, completed;
        QString en, ru;
    };
    const auto en = lookupAppLocalizations("en");
    const auto ru = lookupAppLocalizations("ru");
    // The proposal is the quantity less what is completed, never below zero: 12 done of 10 gives
    // 0, not -2. Binary noise must go as well: 10 - 9.7 is 0.3000000000000007 as a double, and
    // 1000000 - 999999.7 is off already in the eleventh decimal, yet both have to come out as 0.3.
    for (const Case &c : QList<Case>{{10, 4, "6", "6"},
                                     {10, 10, "0", "0"},
                                     {10, 12, "0", "0"},
                                     {1250.75, 1250.75, "0", "0"},
                                     {1250.75, 0, "1,250.75", "1\u00A0250,75"},
                                     {2.7, 0, "2.7", "2,7"},
                                     {0.001, 0, "0.001", "0,001"},
                                     {10, 9.7, "0.3", "0,3"},
                                     {1000000, 999999.7, "0.3", "0,3"},
                                     {2.5, 0, "2.5", "2,5"},
                                     {0, 0, "0", "0"},
                                     {7.25, 0.5, "6.75", "6,75"},
                                     {12500.5, 0, "12,500.5", "12\u00A0500,5"}}) {
        const double open = operationCompletion::initialGoodQuantity(c.quantity, c.completed);
        EXPECT_EQ(operationCompletion::quantityText(open, *en), c.en)
            << c.quantity << "/" << c.completed;
        const QString ruText = operationCompletion::quantityText(open, *ru);
        EXPECT_EQ(ruText, c.ru) << c.quantity << "/" << c.completed;
        // In each language the prefilled text is read back as the same quantity, and confirmed
        // unchanged it is that very quantity.
        for (const char *language : {"en", "ru", "kk"}) {
            const auto l10n = lookupAppLocalizations(language);
            // Kazakh has no expected text in the table; for it the round trip is the check.
            // `figureOf` gets both the text and the number read from it, and for untouched text
            // must give back the proposed figure itself.
            const NumberPrefill prefill =
                operationCompletion::goodQuantityPrefill(c.quantity, c.completed, *l10n);
            EXPECT_EQ(prefill.text(), operationCompletion::quantityText(open, *l10n));
            const std::optional<double> typed =
                operationCompletion::readQuantity(prefill.text(), *l10n).value();
            EXPECT_EQ(typed, open) << language << " " << c.quantity;
            EXPECT_EQ(prefill.figureOf(prefill.text(), typed), open)
                << language << " " << c.quantity;
        }
    }
}

TEST(OperationCompletionRules, Preview)
{
    struct Case
    {
        QString good;
        // `nullopt` means no preview line at all, which is not the same as a line with a dash in
        // place of the sum.
        std::optional<QString> preview;
    };
    // Tenge in the Russian money form: grouped, the sign after a no-break space.
    for (const Case &c : QList<Case>{{"3", "Сдельно: ~450\u00A0₸"},
                                     {"2.5", "Сдельно: ~375\u00A0₸"},
                                     {"0.003", "Сдельно: ~0,45\u00A0₸"},
                                     {"2,7", "Сдельно: ~405\u00A0₸"},
                                     {" 1 ", "Сдельно: ~150\u00A0₸"},
                                     {"77", "Сдельно: ~11\u00A0550\u00A0₸"},
                                     {"2,5", "Сдельно: ~375\u00A0₸"},
                                     {"1e307", std::nullopt},
                                     {"100000000000000000", "Сдельно: \u2014"},
                                     {"0", std::nullopt},
                                     {"abc", std::nullopt},
                                     {"-2", std::nullopt}})
        EXPECT_EQ(operationCompletion::piecePreview(c.good, *lookupAppLocalizations("en")),
                  c.preview)
            << c.good.toStdString();
}

// Reading is stricter than number parsing: "-0" is refused for its sign although it equals zero,
// and "inf", "nan" and the overflowing "1e400" never become a quantity. Plain "0" is accepted,
// since an operation may be reported with no good pieces.
TEST(OperationCompletionRules, Validation)
{
    struct Case
    {
        QString text;
        // Compared as an optional, so a refused text cannot pass for a quantity of 0.
        std::optional<double> read;
    };
    for (const Case &c : QList<Case>{{" 6 ", 6.0},
                                     {"2.5", 2.5},
                                     {"0", 0.0},
                                     {"2,5", 2.5},
                                     {"-1", std::nullopt},
                                     {"-0", std::nullopt},
                                     {"", std::nullopt},
                                     {"  ", std::nullopt},
                                     {"inf", std::nullopt},
                                     {"nan", std::nullopt},
                                     {"1e400", std::nullopt}})
        EXPECT_EQ(operationCompletion::readQuantity(c.text, *lookupAppLocalizations("en")).value(),
                  c.read)
            << c.text.toStdString();
}

// Turns the server's status into the words shown and a flag for reading the page again.
// "already_complete" has wording of its own and ignores the server's "x", while "blocked" shows
// the server's reason. An unrecognised status counts as a failure, so nothing is reported as done
// on the strength of it.
TEST(OperationCompletionRules, OutcomeAndReload)
{
    const auto l10n = lookupAppLocalizations("en");
    struct Case
    {
        QString status;
        std::optional<QString> message;
        // The text for the message bar, then whether the caller reloads.
        operationCompletion::Outcome outcome;
    };
    const QList<Case> cases{
        {"completed", std::nullopt, {"Operation Cut completed", true}},
        {"ok", std::nullopt, {"Operation Cut completed", true}},
        {"already_complete", "x", {"Operation is already completed", true}},
        {"blocked", "Материал не выдан", {"Материал не выдан", false}},
        {"unknown", std::nullopt, {"Cannot Complete Operation", false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(operationCompletion::outcomeOf({c.status, c.message}, "Cut", *l10n), c.outcome)
            << c.status.toStdString();
}

// Members are built in the order they stand, and that order matters: the outbox takes the secure
// store, and the container takes the outbox and a client of the site. Destruction runs the other
// way, so the window, with the button in it, goes while the container it uses is still alive.
class CompleteOperationTest : public ThemedTest
{
protected:
    FakeSite site;
    std::shared_ptr<FakeSecureStore> secure = std::make_shared<FakeSecureStore>();
    // Kept in memory only until a test signs someone in (activate).
    std::shared_ptr<MutationOutbox> outbox =
        std::make_shared<MutationOutbox>(std::make_shared<SecureMutationOutboxStore>(secure));
    // The language is fixed to English, which the expected messages rely on. The container gets
    // the very outbox the tests hold, so `pendingCount()` in a test sees what the dialog queued.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         mutationOutboxProvider.overrideWithValue(outbox),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    ReducedMotion still{true};
    QWidget window;
    CompleteOperationButton *button = nullptr;
    // Counts the caller's reloads: the button's callback does nothing but raise it.
    int reloads = 0;

    void SetUp() override
    {
        ThemedTest::SetUp();
        auto *layout = new QVBoxLayout(&window);
        WorkOrderOperation operation;
        operation.name = "OP-ROW-1";
        operation.operation = "Раскрой";
        // With 4 of the 10 done, the dialog opens proposing 6.
        operation.completedQty = 4;
        button = new CompleteOperationButton(container, "WO-1", operation, 10,
                                             [this]() -> QCoro::Task<> {
                                                 ++reloads;
                                                 co_return;
                                             });
        layout->addWidget(button);
        window.resize(1000, 700);
        window.show();
    }

    void TearDown() override
    {
        // As the application's end does: a dialog still waiting for its queued command to be
        // sent is let go.
        outbox->dispose();
        // Run while the window and the container still exist, so that whatever the dispose wakes
        // finds them in place.
        drainEvents();
        ThemedTest::TearDown();
    }

    // The dialog is looked up right after the click, with no wait, and the result is null if none
    // opened. An earlier dialog has to be gone first, or the search could return that one.
    CompleteOperationDialog *open()
    {
        button->click();
        return window.findChild<CompleteOperationDialog *>();
    }

    // Empty when no bar is up, so an empty result also proves that nothing was said. The cast is
    // there because the lookup takes a non-const widget while this method is const.
    QString shown() const
    {
        MessageBar *bar = AppFeedback::current(const_cast<QWidget *>(&window));
        return bar ? bar->message() : QString();
    }

    // True once the dialog is gone from the window's children, not merely hidden. It is also true
    // before one was opened, so it says something only after `open()`.
    bool closed() const { return window.findChild<CompleteOperationDialog *>() == nullptr; }
};

TEST_F(CompleteOperationTest, OkCompletesReportsAndReloads)
{
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    CompleteOperationDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->goodField()->text(), "6");
    EXPECT_EQ(dialog->scrapField()->text(), "0");
    // The proposed 6 at 150 apiece.
    EXPECT_EQ(dialog->previewText(), "Сдельно: ~900\u00A0₸");
    QTest::keyClick(dialog->goodField()->edit(), Qt::Key_Return); // Enter submits
    // The reload is the last step: by the time it is counted, the dialog must already be gone and
    // the message up, which is why the next two checks need no wait.
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_TRUE(closed());
    EXPECT_EQ(shown(), "Operation Раскрой completed");
    const QJsonObject sent = site.requestsTo(completeRoute).first().json();
    EXPECT_EQ(sent.value("operation"), "Раскрой");
    EXPECT_EQ(sent.value("work_order"), "WO-1");
    EXPECT_EQ(sent.value("qty").toDouble(), 6);
    EXPECT_EQ(sent.value("scrap_qty").toDouble(), 0);
}

// What the dialog proposes is what is still open, and Enter on it reports exactly that: a done
// operation is never reported a second time, and what is open of 10 after 9.7 goes as 0.3, not
// as the binary difference.
TEST_F(CompleteOperationTest, EnterOnTheProposedQuantityReportsWhatIsOpen)
{
    test::SteppedClock clock;
    // Active, as the user's window is: the focus, and with it a close's hold on the keys, moves
    // into each new dialog.
    QApplication::setActiveWindow(&window);
    struct Case
    {
        double quantity, completed;
        QString shown;
        double sent;
    };
    // Where nothing is open, Enter still sends a request, with quantity 0. In the second row the
    // comma of "1,250" groups thousands: read as a decimal comma it would send 1.25.
    const QList<Case> cases{{1250.75, 1250.75, "0", 0}, {1250.75, 0.75, "1,250", 1250},
                            {10, 9.7, "0.3", 0.3},      {1000000, 999999.7, "0.3", 0.3},
                            {2.7, 0, "2.7", 2.7},       {4875000.5, 0, "4,875,000.5", 4875000.5}};
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    for (const Case &c : cases) {
        WorkOrderOperation operation;
        operation.name = "OP-ROW-2";
        operation.operation = "Кромка";
        operation.completedQty = c.completed;
        // A separate button for each case, with a callback that does nothing, as only the quantity
        // sent is of interest here.
        auto *other = new CompleteOperationButton(container, "WO-2", operation, c.quantity,
                                                  []() -> QCoro::Task<> { co_return; });
        window.layout()->addWidget(other);
        other->show();
        other->click();
        auto *dialog = window.findChild<CompleteOperationDialog *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->goodField()->text(), c.shown) << c.quantity << "/" << c.completed;
        // The site keeps the requests of the earlier cases, so the new one is recognised by the
        // count going up by one.
        const qsizetype before = site.requestsTo(completeRoute).size();
        // The user's Enter in the new dialog, a press of its own: one within the double-click
        // interval of the last dialog's close is the rest of the press that closed it.
        clock.passDoubleClickInterval();
        QTest::keyClick(dialog->goodField()->edit(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return site.requestsTo(completeRoute).size() == before + 1; }));
        EXPECT_EQ(site.requestsTo(completeRoute).last().json().value("qty").toDouble(), c.sent)
            << c.quantity << "/" << c.completed;
        // The old dialog must be gone before the next case, whose `findChild` could otherwise pick
        // it up; the button is deleted only after that.
        ASSERT_TRUE(waitUntil([&] { return closed(); }));
        delete other;
    }
}

TEST_F(CompleteOperationTest, AnswersThatCloseWithOrWithoutReload)
{
    struct Case
    {
        QJsonObject answer;
        QString shown;
        int reloads;
    };
    // The dialog closes on all of these, since the server did answer. Only "already_complete"
    // reloads, because there the page is behind the server; a blocked operation has not changed.
    // Without a reason from the server a general text stands in.
    const QList<Case> cases{
        {{{"status", "already_complete"}}, "Operation is already completed", 1},
        {{{"status", "blocked"}, {"message", "Нет материала"}}, "Нет материала", 0},
        {{{"status", "blocked"}}, "Cannot Complete Operation", 0},
    };
    for (const Case &c : cases) {
        reloads = 0;
        site.on("POST", completeRoute, FakeReply::message(c.answer));
        CompleteOperationDialog *dialog = open();
        ASSERT_NE(dialog, nullptr);
        dialog->completeButton()->click();
        // Waits for the text as well as the close, since the bar of the case before may still be
        // showing.
        ASSERT_TRUE(waitUntil([&] { return closed() && shown() == c.shown; }))
            << c.shown.toStdString();
        // A reload could still follow the close, so the loop runs on before the count is taken;
        // without this the expected zeros would prove little.
        drainEvents();
        EXPECT_EQ(reloads, c.reloads) << c.shown.toStdString();
    }
}

TEST_F(CompleteOperationTest, ARefusalKeepsTheDialogOpenAndNothingQueued)
{
    // A refusal is an answer, unlike a dropped connection: the server has decided, so sending the
    // same command again is no use, and the user gets the dialog back to correct it.
    site.on(
        "POST", completeRoute,
        FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Количество больше плана"}));
    CompleteOperationDialog *dialog = open();
    dialog->goodField()->setText("7");
    dialog->completeButton()->click();
    // The end of the busy state marks the answer as handled. The pointer can still be used,
    // because a refused dialog stays open.
    ASSERT_TRUE(waitUntil([&] { return !dialog->isBusy(); }));
    EXPECT_FALSE(closed());
    EXPECT_EQ(shown(), "Количество больше плана");
    EXPECT_EQ(dialog->goodField()->text(), "7") << "what was typed stays";
    EXPECT_EQ(outbox->pendingCount(), 0);
    EXPECT_EQ(reloads, 0);
}

// Offline, a read would only replace the page with the connection error: the caller reads again
// once the queue has sent the command.
TEST_F(CompleteOperationTest, OfflineTheCommandWaitsAndTheCallerReloadsOnceItIsSent)
{
    site.on("POST", completeRoute, FakeReply::drop());
    CompleteOperationDialog *dialog = open();
    dialog->completeButton()->click();
    // Closed and queued together: the dialog does not stay up waiting for the connection, the
    // command goes on in the outbox.
    ASSERT_TRUE(waitUntil([&] { return closed() && outbox->pendingCount() == 1; }));
    EXPECT_EQ(
        shown(),
        "The server's answer was lost or could not be read: the command may have been carried "
        "out. It will be sent again and carried out only once.");
    drainEvents();
    EXPECT_EQ(reloads, 0);
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    // The site answers again by now, so this attempt goes through. The reload it brings belongs to
    // a dialog the user saw close long before.
    retryQueuedCommands(container);
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(outbox->pendingCount(), 0);
}

// A computer that cannot store the command (a locked keyring, a full disk) never tells the user
// it is safely waiting.
TEST_F(CompleteOperationTest, OfflineACommandTheComputerCannotStoreIsSaidNotSaved)
{
    // Signing in comes first: without a user the outbox keeps commands in memory only, and there
    // would be no write to refuse. Writes are refused only after that, so activation itself is not
    // disturbed.
    awaitTask(outbox->activate(MutationOutboxScope{site.url(), "anna"}));
    secure->writesRefused = true;
    site.on("POST", completeRoute, FakeReply::drop());
    open()->completeButton()->click();
    // The failed write does not drop the command: it still counts as waiting in memory, and only
    // the message differs.
    ASSERT_TRUE(waitUntil([&] { return closed() && outbox->pendingCount() == 1; }));
    EXPECT_EQ(shown(),
              "The command is waiting to be sent, but it could not be saved on this computer.");
}

TEST_F(CompleteOperationTest, BusySendsOnceAndIgnoresEsc)
{
    // The site holds the request unanswered, which keeps the dialog busy for as long as the test
    // needs.
    site.on("POST", completeRoute, FakeReply::stall());
    CompleteOperationDialog *dialog = open();
    // Three ways to submit, one after the other: the button, Enter and a direct call. Only the
    // first may send, or the operation would be reported more than once.
    dialog->completeButton()->click();
    QTest::keyClick(dialog, Qt::Key_Return);
    dialog->submit();
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(dialog->completeButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(closed());
    // A second request would need time to arrive, so the count is taken only when traffic has
    // settled. The same wait is repeated after the close.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(completeRoute).size(), 1);
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "completed"}}));
    ASSERT_TRUE(waitUntil([&] { return closed(); }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(completeRoute).size(), 1) << "nothing more once it closed";
}

TEST_F(CompleteOperationTest, InvalidFieldsSendNothing)
{
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    CompleteOperationDialog *dialog = open();
    // Both fields are wrong in different ways, and each must show its own error: text that is not
    // a number gets an example of how to type one, an empty field is asked for a number.
    dialog->goodField()->setText("2,5 шт");
    dialog->scrapField()->setText("");
    dialog->completeButton()->click();
    drainEvents();
    EXPECT_EQ(dialog->goodField()->errorText(),
              std::optional<QString>("Type the number in digits, like 1,250,000 or 2.5"));
    EXPECT_EQ(dialog->scrapField()->errorText(), std::optional<QString>("Enter a number"));
    EXPECT_TRUE(dialog->previewText().isEmpty());
    // Settling first is what makes the empty list mean something; checked at once, it would be
    // empty even with a request on its way.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(completeRoute).isEmpty());
    EXPECT_FALSE(closed());
}

TEST_F(CompleteOperationTest, QuantitiesTakeADecimalCommaAndGroupingBlanks)
{
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    CompleteOperationDialog *dialog = open();
    // The dialog is in English, yet the comma is taken as a decimal one: 2.5 at 150 gives 375.
    dialog->goodField()->setText("2,5");
    EXPECT_EQ(dialog->previewText(), "Сдельно: ~375\u00A0₸");
    // The no-break space is what the Russian form puts between thousands, so a figure copied from
    // such a text must go out as 1000.
    dialog->scrapField()->setText("1\u00A0000");
    dialog->completeButton()->click();
    // Refused text would show here only as a wait that ran out, so the field's own error is
    // printed with the failure.
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(completeRoute).isEmpty(); }))
        << dialog->goodField()->errorText().value_or(QString()).toStdString();
    const QJsonObject sent = site.requestsTo(completeRoute).first().json();
    EXPECT_EQ(sent.value("qty").toDouble(), 2.5);
    EXPECT_EQ(sent.value("scrap_qty").toDouble(), 1000);
}

TEST_F(CompleteOperationTest, ALateAnswerChangesNothing)
{
    site.on("POST", completeRoute, FakeReply::stall());
    CompleteOperationDialog *dialog = open();
    dialog->completeButton()->click();
    // The request has to be at the site before the dialog is deleted; otherwise no answer would be
    // left to come late.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    delete dialog; // gone with its window's page
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "ok"}}));
    // Lets the answer reach whatever still waits for it. With the dialog gone it must neither
    // reload nor show a message, though the window and the button are still there.
    drainEvents(10);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(shown().isEmpty());
}

// The dialog over a narrow and a wide window in both themes: its preview is written, and nothing
// is cut, outside its parent, scrolling sideways or faint.
TEST_F(CompleteOperationTest, TheDialogFitsBothWidthsInBothThemes)
{
    for (const bool dark : {false, true})
        for (const int width : {700, 1280}) {
            const QString tag =
                QStringLiteral("complete-operation-%1-%2").arg(dark ? "dark" : "light").arg(width);
            SCOPED_TRACE(tag.toStdString());
            // Theme and width are set before the dialog opens, so it is built and laid out under
            // them instead of being adapted afterwards.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            window.resize(width, 700);
            CompleteOperationDialog *dialog = open();
            ASSERT_NE(dialog, nullptr);
            // The layout has to settle before it is measured and the picture taken.
            drainEvents();
            EXPECT_FALSE(dialog->previewText().isEmpty());
            EXPECT_TRUE(laidOutWell(window));
            keepPicture(&window, tag);
            // Cancelled, not submitted: no reply is set for the route in this test. The wait that
            // follows makes sure the next `open()` finds the new dialog, not this one.
            dialog->reject();
            ASSERT_TRUE(waitUntil([&] { return closed(); }));
        }
}

} // namespace
