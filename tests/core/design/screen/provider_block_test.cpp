#include "core/design/overlays/write_run.h"
#include "core/design/screen/provider_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tavrik {
namespace {

// A suspended piece of work that the test ends by hand: with a number, or with a failure.
struct Pending
{
    std::coroutine_handle<> waiting;
    int value = 0;
    std::exception_ptr failure;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { waiting = handle; }
    int await_resume() const
    {
        if (failure)
            std::rethrow_exception(failure);
        return value;
    }
    void end(int answer, std::exception_ptr failing = {})
    {
        value = answer;
        failure = failing;
        std::exchange(waiting, {}).resume();
    }
};

// The reading now under way; the test answers it.
Pending *reading = nullptr;

AsyncProvider<int> numberProvider(
    "blockNumber",
    [](Ref) -> QCoro::Task<int> {
        Pending pending;
        reading = &pending;
        co_return co_await pending;
    },
    Lifetime::AutoDispose);

// Each answer is drawn on the turn after it, as the block's scope draws.
void answer(int value)
{
    std::exchange(reading, nullptr)->end(value);
    test::drainEvents();
}

void fail()
{
    std::exchange(reading, nullptr)->end(0, std::make_exception_ptr(std::runtime_error("down")));
    test::drainEvents();
}

// A block whose content is made anew from each value it is given (as a list of cards is): a
// button named after the value, and a run for a write started from it.
class ProviderBlockTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        // A write's run ends with its write, as if it was started long after any press.
        doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        block = std::make_unique<ProviderBlock<int>>(
            container, numberProvider,
            [this](const int &value, QWidget *) -> QWidget * {
                ++presented;
                auto *content = new QWidget;
                auto *layout = new QVBoxLayout(content);
                auto *button = new QPushButton(QString::number(value));
                button->setFocusPolicy(Qt::StrongFocus);
                layout->addWidget(button);
                new WriteRun(content);
                return content;
            },
            WatchedBlock::Reload::showProgress);
        block->resize(300, 200);
        block->show();
        answer(1);
    }

    void TearDown() override
    {
        if (reading)
            answer(0);
        block.reset();
        test::drainEvents();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        test::ThemedTest::TearDown();
    }

    QPushButton *button() const
    {
        return block->shown() ? block->shown()->findChild<QPushButton *>() : nullptr;
    }
    QString shown() const { return button() ? button()->text() : QString(); }

    void readAgain()
    {
        container.invalidate(numberProvider);
        test::drainEvents();
    }

    std::shared_ptr<test::MemoryPreferences> preferences =
        std::make_shared<test::MemoryPreferences>();
    Container container{{appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
                         sharedPreferencesProvider.overrideWithValue(preferences)}};
    std::unique_ptr<ProviderBlock<int>> block;
    int presented = 0;
    int doubleClickInterval = 0;
};

// Read again, and failing to be, the block keeps the very widgets it drew: the one with the
// focus keeps it. A new answer is drawn.
TEST_F(ProviderBlockTest, ARefreshAndItsFailureLeaveTheContentAsDrawn)
{
    ASSERT_EQ(shown(), "1");
    block->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(block.get()));
    const QPointer<QPushButton> drawn = button();
    drawn->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), drawn.data());

    readAgain();
    EXPECT_EQ(button(), drawn.data()) << "drawn anew while read again";
    fail();
    EXPECT_EQ(button(), drawn.data()) << "drawn anew when the reading failed";
    EXPECT_EQ(QApplication::focusWidget(), drawn.data());
    EXPECT_EQ(presented, 1);

    readAgain();
    answer(2);
    EXPECT_EQ(shown(), "2");
}

// Drawn anew for a new value, the block's controls take its place in the Tab order: Tab goes from
// the control laid out before the block to the block's, and on to the one laid out after it.
TEST_F(ProviderBlockTest, ControlsDrawnAnewTakeTheBlocksPlaceInTheTabOrder)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Before"));
    auto *after = new QPushButton(QStringLiteral("After"));
    layout->addWidget(before);
    layout->addWidget(block.get());
    layout->addWidget(after);
    const auto keepBlock = qScopeGuard([this] { block->setParent(nullptr); });
    for (QPushButton *control : {before, after})
        control->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    readAgain();
    answer(2);
    ASSERT_EQ(shown(), "2");
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// A new value that arrives while a write runs in the block is drawn once the write has ended,
// also when the value is being read again by then.
TEST_F(ProviderBlockTest, AValueHeldBackByAWriteIsDrawnWhenItEndsUnderARefresh)
{
    Pending write;
    WriteRun *run = block->shown()->findChild<WriteRun *>();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->start([&write]() -> QCoro::Task<> { co_await write; }));
    readAgain();
    answer(2);
    EXPECT_EQ(shown(), "1") << "drawn anew under the running write";
    readAgain();

    write.end(0);
    ASSERT_TRUE(test::waitUntil([&] { return shown() == "2"; })) << shown().toStdString();
    answer(3);
    EXPECT_EQ(shown(), "3");
}

} // namespace
} // namespace tavrik
