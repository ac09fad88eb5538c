// One answer of megabytes (a server gone wrong) never holds the window: what one answer lays
// out is bounded, and the window keeps answering while it arrives and shows.
#include "chat_screen_fixture.h"

#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_info.h"

#include "scripted_assistant.h"
#include "support/layout_faults.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace tavrik::test::huge_answer_test {

using namespace std::chrono_literals;

// The longest time the event loop went without running a 1 ms timer.
class LongestStretch
{
public:
    LongestStretch()
    {
        // A precise timer asks for millisecond accuracy, so a long gap comes from a blocked loop
        // and not from the timer's own rounding.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        // The clock starts before the timer, so with m_last at 0 the first gap counts from
        // construction.
        m_clock.start();
        m_timer.start(1);
    }
    qint64 longestMs() const { return m_longest; }

private:
    // The timer fires only when the event loop runs, so a gap between two ticks is at least as
    // long as whatever blocked the loop. Ticks at 1, 2 and 302 ms leave m_longest at 300.
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

class HugeAnswerTest : public ChatScreenFixture
{
protected:
    void showWithAssistant()
    {
        showScreen({assistantInfoProvider.overrideWithValue(std::nullopt),
                    assistantRepositoryProvider.overrideWithValue(assistant),
                    assistantIsRemoteProvider.overrideWith([](Ref &) { return true; })});
    }

    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
};

TEST_F(HugeAnswerTest, AThreeMillionCharacterDeltaIsCutAndNeverHoldsTheWindow)
{
    showWithAssistant();
    type("Everything?");
    QTest::keyClick(composer().field(), Qt::Key_Return, Qt::ControlModifier);
    // play() needs the turn that send() opens, so the recorded call must be there before any event
    // is played.
    ASSERT_TRUE(waitUntil([this] { return !assistant->calls.isEmpty(); }));
    settle();
    // The phrase is 20 characters long, and 20 × 150000 gives the 3000000 checked next.
    const QString huge = QStringLiteral("Oak boards in stock ").repeated(150000);
    ASSERT_EQ(huge.size(), 3000000);

    LongestStretch stretch;
    // The stream stays open here, so "more" reaches an answer that is already cut and the end of
    // the turn comes separately below.
    assistant->play({AssistantDelta{huge}, AssistantDelta{QStringLiteral("more")}}, false);
    ASSERT_TRUE(waitUntil([this] { return list().messageCount() == 2; }));
    settle();
    // repaint() paints at once instead of queuing, which puts the cost of laying out the huge
    // answer inside the measured time.
    window->repaint();
    assistant->play({AssistantDone{std::nullopt, std::nullopt}});
    ASSERT_TRUE(waitUntil([this] { return composer().field()->isEnabled(); }));
    settle();
    window->repaint();
    const qint64 longest = stretch.longestMs();
    std::printf("longest stretch without the event loop: %lld ms\n", longest);

    const QString shown = list().row(1).message().body;
    // The ellipsis checked below is the last character of this length, so it counts towards the
    // limit and is not added on top.
    EXPECT_EQ(shown.size(), maxAnswerLength);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Oak boards in stock Oak")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "the cut shows";
    EXPECT_FALSE(shown.contains(QStringLiteral("more"))) << "nothing after the cut";
    EXPECT_EQ(container().read(threadsControllerProvider).first().messages.last().body, shown)
        << "stored as shown";
    EXPECT_TRUE(container().read(threadsControllerProvider).first().messages.last().shortened)
        << "stored as shortened";
    const QString note = QStringLiteral("The answer was too long and has been shortened.");
    // The note is looked for in what the viewport paints, because the stored body ends with the
    // ellipsis.
    EXPECT_TRUE(waitUntil([this, &note] {
        return paintedTexts(*list().viewport()).join(u' ').contains(note);
    })) << "the cut answer says so: "
        << paintedTexts(*list().viewport()).join(u'|').right(300).toStdString();
    // A frame, with room for the sanitizers' slower code and a loaded machine.
    EXPECT_LT(longest, 400);
}

} // namespace tavrik::test::huge_answer_test
