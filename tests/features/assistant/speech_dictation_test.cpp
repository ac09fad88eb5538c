// Dictation over a fake recogniser: one set-up, a refusal that holds, listening that follows the
// recogniser, and the composer's button on the chat screen.
#include "core/design/controls/icon_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/speech_dictation.h"

#include "chat_screen_fixture.h"
#include "fake_speech_recognizer.h"
#include "support/debug_log.h"

#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Blocks the test until the task ends while the event loop keeps running, so timers and queued
// work can finish the task.
bool await(QCoro::Task<bool> task)
{
    return QCoro::waitFor(std::move(task));
}

TEST(SpeechDictationTest, SetsUpOnceAndARefusalHolds)
{
    // The same steps run for both answers, because a refusal must be remembered just as a success
    // is.
    for (const bool available : {true, false}) {
        auto recognizer = std::make_shared<FakeSpeechRecognizer>();
        recognizer->available = available;
        SpeechDictation dictation(recognizer);
        // Two asks at once (the screen's and a press) share the one set-up.
        auto first = dictation.ensureReady();
        // The first task has not been awaited yet, so this asks again before its result has been
        // taken.
        auto second = dictation.ensureReady();
        EXPECT_EQ(await(std::move(first)), available);
        EXPECT_EQ(await(std::move(second)), available);
        EXPECT_EQ(await(dictation.ensureReady()), available);
        EXPECT_EQ(recognizer->initializations, 1);
        // start() relies on the remembered answer: with a refusal it returns normally, without
        // listening and without a second set-up.
        QCoro::waitFor(dictation.start([](const QString &) {}));
        EXPECT_EQ(recognizer->listens, available ? 1 : 0) << "unavailable: nothing listens";
        EXPECT_EQ(dictation.isListening(), available);
    }
}

TEST(SpeechDictationTest, APressDuringTheSetUpWaitsForItsAnswer)
{
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    // The delay keeps the set-up running when start() is called, so start() has to wait for the
    // pending answer instead of treating it as a no.
    recognizer->setUpTime = std::chrono::milliseconds(50);
    SpeechDictation dictation(recognizer);
    auto first = dictation.ensureReady(); // the screen's, still running
    QCoro::waitFor(dictation.start([](const QString &) {}));
    EXPECT_TRUE(dictation.isListening());
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(recognizer->initializations, 1);
    EXPECT_EQ(recognizer->listens, 1);
}

TEST(SpeechDictationTest, ListeningFollowsTheRecognisersStatusAndErrors)
{
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    SpeechDictation dictation(recognizer);
    QStringList heard;
    QCoro::waitFor(dictation.start([&heard](const QString &words) { heard.append(words); }));
    ASSERT_TRUE(dictation.isListening());
    // Each result holds the whole phrase heard so far, so a listener replaces its text and does
    // not append to it.
    recognizer->onResult(QStringLiteral("oak"));
    recognizer->onResult(QStringLiteral("oak boards"));
    EXPECT_EQ(heard, (QStringList{"oak", "oak boards"}));
    recognizer->onStatus(QStringLiteral("done"));
    EXPECT_FALSE(dictation.isListening());
    // The state follows the reported status even without a new start(), so a recogniser that
    // resumes by itself is shown as listening.
    recognizer->onStatus(QStringLiteral("listening"));
    EXPECT_TRUE(dictation.isListening());
    // An error ends listening just as "done" does, and the start() below shows that dictation can
    // be used again afterwards.
    recognizer->onError(QStringLiteral("error_no_match"));
    EXPECT_FALSE(dictation.isListening());

    QCoro::waitFor(dictation.start([](const QString &) {}));
    QCoro::waitFor(dictation.stop());
    EXPECT_FALSE(dictation.isListening());
    EXPECT_EQ(recognizer->stops, 1);
    // Disposing cancels the recogniser, which is counted separately from the stop() above.
    dictation.dispose();
    EXPECT_EQ(recognizer->cancels, 1);
}

TEST(SpeechDictationTest, ASetUpThatThrowsIsLoggedOnceAndGivesNo)
{
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    // The exception must not leave ensureReady(); it becomes a plain false.
    recognizer->throws = true;
    SpeechDictation dictation(recognizer);
    DebugLog log;
    EXPECT_FALSE(await(dictation.ensureReady()));
    EXPECT_FALSE(await(dictation.ensureReady()));
    // Three asks in all, counting this one, but one log line and one set-up: the failure is
    // remembered like a refusal.
    QCoro::waitFor(dictation.start([](const QString &) {}));
    EXPECT_EQ(log.startingWith("Dictation unavailable: "),
              QStringList{"Dictation unavailable: no microphone"});
    EXPECT_EQ(recognizer->initializations, 1);
}

class DictationButtonTest : public ChatScreenFixture
{
protected:
    void showWith(std::shared_ptr<SpeechRecognizer> recognizer)
    {
        showScreen({speechRecognizerProvider.overrideWithValue(std::move(recognizer))},
                   QSize(800, 600));
    }
    IconButton &button() { return *composer().dictationButton(); }
    void press()
    {
        QTest::mouseClick(&button(), Qt::LeftButton);
        // Starting and stopping are tasks, so queued work has to run before a test looks at their
        // effect.
        drainEvents();
    }
    QString shownMessage()
    {
        // No bar gives an empty string, so a missing message fails the comparison instead of
        // crashing the test.
        MessageBar *bar = AppFeedback::current(window);
        return bar ? bar->message() : QString();
    }
};

TEST_F(DictationButtonTest, AResultReplacesTheTextAndTheButtonFollowsTheRecogniser)
{
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    showWith(recognizer);
    EXPECT_EQ(recognizer->initializations, 1) << "prepared as the screen opens";
    EXPECT_EQ(button().toolTip(), "Dictate");
    openThread({chatMessage("q", ChatRole::user, "Stock?")});
    type("typed before");
    // Busy: the open conversation's question runs; the field is off, the button still works.
    container()
        .notifier(activeThreadProvider)
        .append(chatMessage("q", ChatRole::user, QStringLiteral("Stock?")));
    ASSERT_TRUE(container().read(activeThreadProvider).has_value());
    // Marking the open conversation's turn as running is what makes the assistant busy, and that
    // in turn switches the field off.
    container().notifier(runningTurnsProvider).set(*container().read(activeThreadProvider));
    ASSERT_TRUE(container().read(assistantBusyProvider));
    drainEvents();
    EXPECT_FALSE(composer().field()->isEnabled());
    EXPECT_TRUE(button().isEnabled());
    press();
    EXPECT_EQ(recognizer->initializations, 1);
    EXPECT_EQ(recognizer->listens, 1);
    EXPECT_EQ(button().toolTip(), "Stop dictating");
    EXPECT_EQ(button().icon(), U'\uE5CD');
    // The result goes into a field that is switched off and already holds "typed before"; the
    // first words replace that text and the second result replaces the first.
    recognizer->onResult(QStringLiteral("Which orders"));
    recognizer->onResult(QStringLiteral("Which orders are late"));
    EXPECT_EQ(composer().field()->toPlainText(), "Which orders are late");
    const QTextCursor caret = composer().field()->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    // The caret ends up behind the last word with nothing selected, so typing continues after the
    // dictated text.
    EXPECT_EQ(caret.position(), QStringLiteral("Which orders are late").size());
    // The recogniser finishes by itself here, so the button has to change back without a press.
    recognizer->onStatus(QStringLiteral("done"));
    drainEvents();
    EXPECT_EQ(button().toolTip(), "Dictate");
    EXPECT_EQ(button().icon(), U'\uE029');

    press();
    press(); // listening: this press stops
    // Two presses add one listen and one stop: the first raises the listens from 1 to 2, and the
    // second only stops.
    EXPECT_EQ(recognizer->listens, 2);
    EXPECT_EQ(recognizer->stops, 1);
    EXPECT_EQ(button().toolTip(), "Dictate");
    EXPECT_EQ(recognizer->initializations, 1);

    delete window;
    // The pointer is cleared so that nothing later uses the deleted window.
    window = nullptr;
    EXPECT_EQ(recognizer->cancels, 1) << "the screen cancels as it goes";
}

TEST_F(DictationButtonTest, TheDesktopFormSaysUnavailableOnEveryPress)
{
    auto recognizer = std::make_shared<CountedDesktopRecognizer>();
    showWith(recognizer);
    const QString unavailable = QStringLiteral(
        "Dictation is unavailable. Allow microphone access in your phone settings, or type "
        "instead.");
    for (int i = 0; i < 3; ++i) {
        // Another message is put up before each press, so the check cannot pass on the text left
        // by the press before.
        AppFeedback::showDone(window, QStringLiteral("earlier message"));
        press();
        EXPECT_EQ(shownMessage(), unavailable) << "press " << i;
    }
    // Every press shows the message again, but the recogniser was asked to set up just once.
    EXPECT_EQ(recognizer->initializations, 1);
    type("still typing");
    EXPECT_EQ(composer().field()->toPlainText(), "still typing");
}

} // namespace
