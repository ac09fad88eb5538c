/*
 * Drives the start and delivery buttons with real clicks against a fake site and watches the
 * message bar, the dialog, the busy state and the completion callback. The container is wired to
 * the site's client and to an outbox that the tests hold as well, so they can see what a button
 * has queued and when it leaves the queue. Replies have to be registered before the click or retry
 * that needs them, and waits pump events until the answer has gone through. Text is compared in
 * English because the device language is overridden.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/info_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/orders/presentation/create_delivery_button.h"
#include "features/orders/presentation/start_production_button.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/warehouse/data/receiving_repository.h"

#include "core/design/design_fixture.h"
#include "features/outbox/outbox_test_support.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tavrik::test::order_buttons_test {

const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;
const QString shipRoute = "/api/method/" + ReceivingRepository::shipPath;

class OrderButtonsTest : public ThemedTest
{
protected:
    // Declared ahead of the container because members are initialised in order of declaration, and
    // the container's overrides use both the site and the outbox.
    FakeSite site;
    // The container receives this same instance, so a snapshot taken here shows the commands
    // queued by the buttons.
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>();
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         mutationOutboxProvider.overrideWithValue(outbox),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    QWidget window;
    int completions = 0;

    void SetUp() override
    {
        ThemedTest::SetUp();
        window.setLayout(new QVBoxLayout);
        window.resize(700, 500);
        window.show();
    }

    // Gives a callback that counts its runs. The coroutine awaits nothing, so it finishes within
    // the call and does not depend on the closure living on afterwards; it does need the fixture
    // to be alive.
    OrderCommandAction::Completion completion()
    {
        return [this]() -> QCoro::Task<> {
            ++completions;
            co_return;
        };
    }

    // Returns the concrete button type so that a test can go on using it. Adding it to the layout
    // makes the window its parent and so its owner.
    template<typename Button> Button *place(Button *button)
    {
        window.layout()->addWidget(button);
        return button;
    }

    // Clicks and waits until the button is idle again (a dialog, when one opens, is closed).
    void clickThrough(BusyButton *button, bool closeDialog = true)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // The click is delivered before mouseClick returns, so the button has to be busy and
        // disabled already, without any event processing in between.
        EXPECT_TRUE(button->isBusy());
        EXPECT_FALSE(button->isEnabled());
        // An open dialog keeps the button busy, so waiting for idle alone would run into the
        // timeout. With closeDialog false a dialog is left open for the caller to notice.
        waitUntil([&] { return !button->isBusy() || (closeDialog && dialog()); });
        if (closeDialog && dialog()) {
            QTest::mouseClick(dialog()->closeButton(), Qt::LeftButton);
            waitUntil([&] { return !button->isBusy(); });
        }
    }

    // Looks the panel up afresh on each call, so it gives null before a dialog opens and again
    // once it has been destroyed.
    InfoPanel *dialog() const { return window.findChild<InfoPanel *>(); }
    QString shown() const
    {
        // No bar reads as an empty string, which lets a test compare against "" to show that
        // nothing was reported.
        MessageBar *bar = AppFeedback::current(const_cast<QWidget *>(&window));
        return bar ? bar->message() : QString();
    }
};

TEST_F(OrderButtonsTest, AStartThatWentThroughReportsItAndReadsTheOrderAgain)
{
    auto *button = place(new StartProductionButton(container, "SO-42", completion()));
    EXPECT_EQ(button->text(), "Start production");
    // With topped_up set, the "started" status is reported as a material transfer rather than as a
    // start.
    site.on("POST", startRoute,
            FakeReply::message(QJsonObject{{"status", "started"}, {"topped_up", true}}));
    clickThrough(button);
    EXPECT_EQ(shown(), "Material transferred for SO-42");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(site.requests().last().json().value("sales_order"), "SO-42");

    // Registering the route again replaces the earlier reply. The completion count stays at 1
    // below, since a start that was already made changes nothing that has to be read again.
    site.on("POST", startRoute, FakeReply::message(QJsonObject{{"status", "already_started"}}));
    clickThrough(button);
    EXPECT_EQ(shown(), "Production for SO-42 is already started");
    EXPECT_EQ(completions, 1);
}

TEST_F(OrderButtonsTest, ABlockedStartListsTheMissingMaterialsInADialog)
{
    auto *button = place(new StartProductionButton(container, "SO-42", completion()));
    site.on("POST", startRoute,
            FakeReply::message(QJsonObject{
                {"status", "blocked"},
                {"blocking_materials",
                 QJsonArray{QJsonObject{{"item_code", "MDF"}, {"physical_shortage_qty", 2.5}}}}}));
    // clickThrough is not used here because it would close the dialog before its lines could be
    // read.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(shown(), "Cannot start SO-42: missing materials on the shelf");
    EXPECT_TRUE(button->isBusy()) << "busy until the dialog is closed";
    QStringList texts;
    // The shortage is searched for among the dialog's text blocks, so the check does not depend on
    // their order or on the other texts around it.
    for (TextBlock *text : dialog()->findChildren<TextBlock *>())
        texts.append(text->text());
    EXPECT_TRUE(texts.contains("• MDF: 2.5")) << texts.join(" | ").toStdString();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !button->isBusy(); }));
    EXPECT_EQ(completions, 0);
}

TEST_F(OrderButtonsTest, RefusalsShowTheServersText)
{
    auto *button = place(new CreateDeliveryButton(container, "SO-42", completion()));
    // A refusal is a definite answer: its text is shown, no completion runs, and the outbox ends
    // empty, so the command is not kept for sending again.
    site.on("POST", shipRoute, FakeReply::failure(417, "ValidationError", {"Заказ не утверждён"}));
    clickThrough(button);
    EXPECT_EQ(shown(), "Заказ не утверждён");
    site.on("POST", shipRoute, FakeReply::failure(403, "PermissionError", {"Нет прав"}));
    clickThrough(button);
    EXPECT_EQ(shown(), "Нет прав");
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(outbox->snapshot().isEmpty());
}

TEST_F(OrderButtonsTest, OfflineTheCommandWaitsAndOnlyTheDeliveryReadsAgainOnceSent)
{
    auto *start = place(new StartProductionButton(container, "SO-42", completion()));
    // Stays empty until the completion runs, which keeps "never ran" apart from "ran when the
    // delivery was no longer queued".
    std::optional<bool> shipWaitingAtCompletion;
    auto *ship = place(new CreateDeliveryButton(container, "SO-42", [&]() -> QCoro::Task<> {
        ++completions;
        const QList<PendingMutation> waiting = outbox->snapshot().pending;
        // The queue is inspected inside the callback, because by the time the test looks again the
        // delivery would be gone whichever of the two came first.
        shipWaitingAtCompletion =
            std::any_of(waiting.begin(), waiting.end(), [](const PendingMutation &command) {
                return command.path == ReceivingRepository::shipPath;
            });
        co_return;
    }));
    site.on("POST", startRoute, FakeReply::drop());
    site.on("POST", shipRoute, FakeReply::drop());

    // Waits for the queue length as well as the text. Both buttons give the same message, so after
    // the first click the text alone would already match and prove nothing about the second.
    const auto waitingAfter = [&](BusyButton *button, int pending) {
        QTest::mouseClick(button, Qt::LeftButton);
        return waitUntil([&] {
            return outbox->snapshot().pendingCount() == pending &&
                   shown() == "The server's answer was lost or could not be read: the command may "
                              "have been carried "
                              "out. It will be sent again and carried out only once.";
        });
    };
    ASSERT_TRUE(waitingAfter(start, 1));
    ASSERT_TRUE(waitingAfter(ship, 2));
    // Gives a completion that was wrongly scheduled the chance to run before the count is checked.
    drainEvents();
    // Offline, a read would replace the order with the connection error: the order stays.
    EXPECT_EQ(completions, 0);
    // While its command waits, a button cannot queue it again.
    for (BusyButton *button : {static_cast<BusyButton *>(start), static_cast<BusyButton *>(ship)}) {
        EXPECT_TRUE(button->isBusy());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    drainEvents();
    // The extra clicks above must have added nothing, so there are still two entries, in the order
    // of the clicks: the start at 0 and the delivery at 1.
    const QList<PendingMutation> pending = outbox->snapshot().pending;
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[1].path, ReceivingRepository::shipPath);
    EXPECT_TRUE(pending[1].key.startsWith("mobile-"));

    // Back online: once the queue has sent the delivery (not merely the start queued before
    // it), the order is read again, for the delivery only.
    site.on("POST", startRoute, FakeReply::message(QJsonObject{{"status", "started"}}));
    site.on("POST", shipRoute, FakeReply::message(QJsonObject{{"delivery_note", "DN-1"}}));
    // The new replies are registered first, because the retry sends to the same two routes and
    // would otherwise meet the dropped connection again.
    retryQueuedCommands(container);
    ASSERT_TRUE(waitUntil([&] { return completions == 1 && outbox->snapshot().isEmpty(); }));
    // An empty optional does not equal false, so this also fails if the completion never recorded
    // anything.
    EXPECT_EQ(shipWaitingAtCompletion, false) << "read again before its own command was sent";
    EXPECT_TRUE(waitUntil([&] { return !start->isBusy() && !ship->isBusy(); }));
    // Further rounds of events would bring out a second completion, such as one wrongly run for
    // the start.
    drainEvents(4);
    EXPECT_EQ(completions, 1);
}

// A user who signs out while a command waits reads nothing for the previous user's page when
// the queue changes hands, and the control is free again.
TEST_F(OrderButtonsTest, ASessionChangeWhileTheDeliveryWaitsReadsNothing)
{
    auto *ship = place(new CreateDeliveryButton(container, "SO-42", completion()));
    site.on("POST", shipRoute, FakeReply::drop());
    QTest::mouseClick(ship, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return shown() == "The server's answer was lost or could not be read: the command may have "
                          "been carried "
                          "out. It will be sent again and carried out only once.";
    }));
    ASSERT_TRUE(ship->isBusy());
    // Activating with no user takes the queue away from the one whose delivery is waiting; the
    // button must then become idle although its command was never answered.
    QCoro::Task<> switching = outbox->activate(std::nullopt);
    awaitTask(std::move(switching));
    ASSERT_TRUE(waitUntil([&] { return !ship->isBusy(); }));
    drainEvents(4);
    EXPECT_EQ(completions, 0);
}

TEST_F(OrderButtonsTest, ADeliveryRefusedWithoutAMessageOpensNoDialog)
{
    auto *button = place(new CreateDeliveryButton(container, "SO-42", completion()));
    site.on("POST", shipRoute, FakeReply::message(QJsonObject{{"status", "nothing_shippable"}}));
    // Dialog closing is switched off so that an unexpected dialog would stay open and be caught,
    // not be dismissed by the helper.
    clickThrough(button, false);
    EXPECT_EQ(shown(), "Nothing is in stock to deliver");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(completions, 0);
}

TEST_F(OrderButtonsTest, AnAnswerAfterTheButtonIsGoneShowsAndRunsNothing)
{
    auto *button = place(new CreateDeliveryButton(container, "SO-42", completion()));
    site.on("POST", shipRoute, FakeReply::stall());
    QTest::mouseClick(button, Qt::LeftButton);
    // The request must have reached the site before the button is deleted; otherwise this would
    // cover a command that was never sent.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    delete button;
    site.answerStalled(FakeReply::message(QJsonObject{{"delivery_note", "DN-1"}}));
    // The outbox settles the command without its button, so an empty queue shows that the late
    // answer was handled before the checks for silence.
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().isEmpty(); }));
    drainEvents(4);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(completions, 0);
}

} // namespace tavrik::test::order_buttons_test
