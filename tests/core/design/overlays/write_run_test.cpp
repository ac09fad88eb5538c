#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/http_client.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/design_strings.h"

#include "core/design/design_fixture.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"
#include "support/write_gate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace tavrik {
namespace {

using test::waitUntil;

using test::Gate;

class WriteRunTest : public test::ThemedTest
{
protected:
    // The run ends with its write here, as if every press came long after the one before; the
    // double-click hold has its own test.
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        press = new BusyButton(QStringLiteral("Save"));
        next = new QPushButton(QStringLiteral("Next record"));
        other = new QPushButton(QStringLiteral("Elsewhere"));
        for (QPushButton *button : {static_cast<QPushButton *>(press), next, other}) {
            button->setFocusPolicy(Qt::StrongFocus);
            column->addWidget(button);
        }
        run = new WriteRun(window.get());
        run->bind(press);
        window->resize(400, 300);
        window->show();
    }

    void TearDown() override
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        test::ThemedTest::TearDown();
    }

    int doubleClickInterval = 0;
    std::unique_ptr<QWidget> window;
    BusyButton *press = nullptr;
    QPushButton *next = nullptr;
    QPushButton *other = nullptr;
    WriteRun *run = nullptr;
    Gate gate;
};

TEST_F(WriteRunTest, APressWhileBusyStartsNothingAndTheControlsShowBusyUntilTheEnd)
{
    QList<bool> shown;
    auto *extra = new QWidget(window.get());
    run->bind(extra, [&shown](bool busy) { shown.append(busy); });

    EXPECT_TRUE(run->start(gate.write()));
    EXPECT_TRUE(run->isBusy());
    EXPECT_TRUE(press->isBusy());
    EXPECT_FALSE(press->isEnabled());
    EXPECT_EQ(shown, QList<bool>{true});

    Gate second;
    EXPECT_FALSE(run->start(second.write()));
    bool ranAwaited = true;
    auto awaited = [&]() -> QCoro::Task<> { ranAwaited = co_await run->run(second.write()); };
    test::awaitTask(awaited());
    EXPECT_FALSE(ranAwaited);
    EXPECT_EQ(second.entered, 0);

    // A control bound while the run is under way shows busy at once.
    QList<bool> late;
    run->bind(new QWidget(window.get()), [&late](bool busy) { late.append(busy); });
    EXPECT_EQ(late, QList<bool>{true});

    gate.release();
    EXPECT_FALSE(run->isBusy());
    EXPECT_FALSE(press->isBusy());
    EXPECT_TRUE(press->isEnabled());
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    EXPECT_EQ(late, (QList<bool>{true, false}));
    EXPECT_EQ(gate.entered, 1);

    // Over, it takes a press again; awaited, the answer comes once the write has ended.
    Gate third;
    bool ended = false;
    auto again = [&]() -> QCoro::Task<> { ended = co_await run->run(third.write()); };
    auto waiting = again();
    EXPECT_TRUE(run->isBusy());
    EXPECT_FALSE(ended);
    third.release();
    test::awaitTask(std::move(waiting));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(run->isBusy());
}

TEST_F(WriteRunTest, FocusComesBackToThePressedControlUnlessTheUserMovedIt)
{
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case
    {
        const char *name;
        std::function<void(QPushButton *other)> duringRun;
        bool backOnPressed;
    };
    const QList<Case> cases{
        {"left alone", [](QPushButton *) {}, true},
        {"moved by the user", [](QPushButton *o) { o->setFocus(Qt::TabFocusReason); }, false},
    };
    for (const Case &c : cases) {
        Gate written;
        press->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(press->hasFocus()) << c.name;
        ASSERT_TRUE(run->start(written.write())) << c.name;
        // Disabled, the control gave the focus up; it waits beside it, not on the next control.
        EXPECT_FALSE(press->hasFocus()) << c.name;
        EXPECT_FALSE(next->hasFocus()) << c.name;
        c.duringRun(other);
        written.release();
        EXPECT_EQ(QApplication::focusWidget() == press, c.backOnPressed) << c.name;
        EXPECT_EQ(other->hasFocus(), !c.backOnPressed) << c.name;
    }
}

// A card that draws its content anew whenever its run starts or ends, its button made busy.
class RedrawnCard : public QWidget
{
public:
    explicit RedrawnCard(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_layout(new QVBoxLayout(this))
    {
        draw(false);
    }

    void draw(bool busy)
    {
        if (m_button) {
            m_layout->removeWidget(m_button);
            m_button->hide();
            m_button->setParent(nullptr);
            m_button->deleteLater();
        }
        m_button = new QPushButton(QStringLiteral("Accept design"));
        m_button->setObjectName(QStringLiteral("acceptDesign"));
        m_button->setEnabled(!busy);
        connect(m_button, &QPushButton::clicked, this, [this] { pressed(); });
        m_layout->addWidget(m_button);
        m_button->show();
    }

    QPushButton *button() const { return m_button; }
    std::function<void()> pressed;

private:
    QVBoxLayout *m_layout;
    QPointer<QPushButton> m_button;
};

// A write refused by the server leaves the page where it was and the focus on the pressed
// control, also while it runs: neither a disabled button nor a card drawn anew hands the focus
// on to another record's action further down the page.
TEST_F(WriteRunTest, ARefusedWriteKeepsThePageAndTheFocusOnThePressedControl)
{
    for (const bool redrawn : {false, true}) {
        SCOPED_TRACE(redrawn ? "card drawn anew" : "busy button");
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->addSpacing(600);
        auto *host = new QWidget;
        new QVBoxLayout(host);
        column->addWidget(host);
        column->addSpacing(1500);
        auto *elsewhere = new QPushButton(QStringLiteral("Create delivery"));
        column->addWidget(elsewhere);
        std::unique_ptr<QScrollArea> shown(verticalScroll(page));
        shown->resize(400, 500);
        shown->show();
        QApplication::setActiveWindow(shown.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.get()));

        auto *writes = new WriteRun(host);
        Gate refused;
        const auto write = [&] { writes->start(refused.write()); };
        std::function<QAbstractButton *()> pressed;
        if (redrawn) {
            auto *card = new RedrawnCard;
            card->pressed = write;
            host->layout()->addWidget(card);
            writes->bind(card, [card](bool busy) { card->draw(busy); });
            pressed = [card] { return card->button(); };
        } else {
            auto *button = new BusyButton(QStringLiteral("Accept design"));
            QObject::connect(button, &QPushButton::clicked, write);
            host->layout()->addWidget(button);
            writes->bind(button);
            pressed = [button] { return button; };
        }
        test::drainEvents();
        shown->verticalScrollBar()->setValue(400);
        pressed()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed(), Qt::Key_Space);
        ASSERT_TRUE(writes->isBusy());
        test::drainEvents();
        EXPECT_EQ(shown->verticalScrollBar()->value(), 400);
        EXPECT_FALSE(elsewhere->hasFocus());

        refused.release(std::make_exception_ptr(ServerFailure(QStringLiteral("Refused"))));
        test::drainEvents();
        EXPECT_FALSE(writes->isBusy());
        EXPECT_EQ(shown->verticalScrollBar()->value(), 400);
        EXPECT_EQ(QApplication::focusWidget(), pressed());
    }
}

// Cards of two records under one host, each button bound to its record's run: the card pressed
// from the keyboard goes with its record while the write runs (hidden, then deleted, as a list
// drawn anew does). The focus stays on the host; the other record's button of the same name
// never gets it.
TEST_F(WriteRunTest, ARecordGoneMeanwhileLeavesNoFocusOnAnotherRecordsControl)
{
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    std::unique_ptr<QWidget> shown(host);
    QList<QPointer<QWidget>> cards;
    QList<QPushButton *> buttons;
    QList<WriteRun *> runs;
    for (int i = 0; i < 2; ++i) {
        auto *card = new QWidget;
        auto *button = new QPushButton(QStringLiteral("Dismiss"), card);
        button->setObjectName(QStringLiteral("dismiss"));
        button->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(card);
        auto *record = new WriteRun(host);
        record->bind(button, [button](bool busy) { button->setEnabled(!busy); });
        cards << card;
        buttons << button;
        runs << record;
    }
    shown->show();
    QApplication::setActiveWindow(shown.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.get()));
    buttons[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(runs[0]->start(gate.write()));
    cards[0]->hide();
    delete cards[0];
    gate.release();
    EXPECT_FALSE(runs[0]->isBusy());
    EXPECT_FALSE(buttons[1]->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), host);
}

TEST_F(WriteRunTest, AFailureTheWriteLetsOutIsShownInTheMessageBar)
{
    ASSERT_TRUE(run->start(gate.write()));
    gate.release(std::make_exception_ptr(UnconfirmedWriteFailure()));
    EXPECT_FALSE(run->isBusy());
    EXPECT_TRUE(press->isEnabled());
    MessageBar *bar = AppFeedback::current(window.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), DesignStrings::current().writeUnconfirmed);
}

TEST_F(WriteRunTest, AHostGoneBeforeTheEndIsLeftAlone)
{
    QPointer<WriteRun> guard(run);
    int shownAfter = 0;
    run->bind(new QWidget(window.get()), [&shownAfter, this](bool busy) {
        if (!busy)
            ++shownAfter;
        (void)press->isBusy(); // touches the host's child: must not run once it is gone
    });
    ASSERT_TRUE(run->start(gate.write()));
    window.reset();
    EXPECT_TRUE(guard.isNull());
    gate.release(std::make_exception_ptr(ServerFailure(QStringLiteral("late"))));
    test::drainEvents();
    EXPECT_EQ(shownAfter, 0);
}

// However fast the write, a second press of its control within the double-click interval is part
// of the first, and so is a third within the interval of the second; a press once the interval
// has passed is a write of its own. A failure is shown as soon as it comes back.
TEST_F(WriteRunTest, APressWithinTheDoubleClickIntervalIsPartOfTheFirst)
{
    test::SteppedClock clock;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(300);
    std::vector<std::unique_ptr<Gate>> writes;
    QObject::connect(press, &QPushButton::clicked, run, [&] {
        writes.push_back(std::make_unique<Gate>());
        if (!run->start(writes.back()->write()))
            writes.pop_back();
    });
    QTest::mouseClick(press, Qt::LeftButton);
    ASSERT_EQ(writes.size(), 1U);
    writes.back()->release(std::make_exception_ptr(UnconfirmedWriteFailure()));
    ASSERT_NE(AppFeedback::current(window.get()), nullptr);
    EXPECT_EQ(AppFeedback::current(window.get())->message(),
              DesignStrings::current().writeUnconfirmed);
    EXPECT_FALSE(run->isBusy());
    EXPECT_TRUE(press->isEnabled());

    for (const int gap : {250, 250}) {
        clock.advance(std::chrono::milliseconds(gap));
        QTest::mouseClick(press, Qt::LeftButton);
    }
    EXPECT_EQ(writes.size(), 1U) << "the second and third presses are part of the first";
    clock.passDoubleClickInterval();
    QTest::mouseClick(press, Qt::LeftButton);
    ASSERT_EQ(writes.size(), 2U);
    writes.back()->release();
}

// Bound to one run, each control keeps its own presses: a click on another write control farther
// than the double-click distance, and Space on another one, within the interval of the first
// press, start writes of their own.
TEST_F(WriteRunTest, APressOnAnotherWriteControlWithinTheIntervalIsItsOwnWrite)
{
    test::SteppedClock clock;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    auto *second = new BusyButton(QStringLiteral("Save the next"));
    auto *third = new BusyButton(QStringLiteral("Save the last"));
    for (BusyButton *button : {second, third}) {
        button->setFocusPolicy(Qt::StrongFocus);
        window->layout()->addWidget(button);
        run->bind(button);
    }
    int writes = 0;
    for (BusyButton *button : {press, second, third})
        QObject::connect(button, &QPushButton::clicked, run, [&] {
            Gate gate;
            gate.open = true;
            writes += run->start(gate.write());
        });
    test::drainEvents();
    ASSERT_GT(std::abs(second->mapTo(window.get(), QPoint()).y() -
                       press->mapTo(window.get(), QPoint()).y()),
              QGuiApplication::styleHints()->mouseDoubleClickDistance());

    QTest::mouseClick(press, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(150));
    QTest::mouseClick(second, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(100));
    third->setFocus(Qt::TabFocusReason);
    QTest::keyClick(third, Qt::Key_Space);
    EXPECT_EQ(writes, 3);
}

// A press whose release never reached the application (the window lost the pointer between the
// two) holds nothing afterwards: Enter a second later on another control presses it.
TEST_F(WriteRunTest, APressWhoseReleaseIsLostLeavesTheNextKeyAlone)
{
    test::SteppedClock clock;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    auto *second = new BusyButton(QStringLiteral("Save the next"));
    second->setFocusPolicy(Qt::StrongFocus);
    window->layout()->addWidget(second);
    run->bind(second);
    int writes = 0;
    for (BusyButton *button : {press, second})
        QObject::connect(button, &QPushButton::clicked, run, [&] {
            Gate gate;
            gate.open = true;
            writes += run->start(gate.write());
        });
    DesktopInput::install(); // as the application does: Enter presses a focused button
    QApplication::setActiveWindow(window.get());
    test::drainEvents();
    QTest::mousePress(press, Qt::LeftButton);
    clock.advance(std::chrono::seconds(1));
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(writes, 1) << "Enter on the other control is pressed";
    QTest::mouseRelease(press, Qt::LeftButton, {}, QPoint(-5, -5));
}

// A write made from the keyboard leaves the focus on the control pressed: Enter there again once
// the interval has passed writes once more, and within it not.
TEST_F(WriteRunTest, AfterAKeyboardWriteTheFocusIsOnTheControlPressed)
{
    test::SteppedClock clock;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    std::vector<std::unique_ptr<Gate>> writes;
    QObject::connect(press, &QPushButton::clicked, run, [&] {
        writes.push_back(std::make_unique<Gate>());
        if (!run->start(writes.back()->write()))
            writes.pop_back();
    });
    DesktopInput::install(); // as the application does: Enter presses a focused button
    QApplication::setActiveWindow(window.get());
    press->setFocus(Qt::TabFocusReason);
    QTest::keyClick(press, Qt::Key_Return);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_NE(QApplication::focusWidget(), next) << "not handed on while busy";
    writes.back()->release();
    test::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), press);
    clock.advance(std::chrono::milliseconds(200));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(writes.size(), 1U) << "Enter pressed twice is one write";
    clock.passDoubleClickInterval();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(writes.size(), 2U);
    writes.back()->release();
}

// Presses of a write control answered by a fast site: a press within the double-click interval
// of the press before it is part of it, also once the interval after the first has passed (a
// nervous triple click); presses further apart are writes of their own.
class WriteRunPressesTest : public test::ThemedTest
{
};

TEST_F(WriteRunPressesTest, APressWithinTheIntervalOfThePressBeforeIsPartOfIt)
{
    test::SteppedClock clock;
    const int platformInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(500);
    const auto restore = qScopeGuard([platformInterval] {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(platformInterval);
    });
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case
    {
        const char *name;
        bool keys;       // Space on what has the focus, else the mouse on the button
        QList<int> gaps; // between one press and the next, in milliseconds
        int writes;
    };
    const QList<Case> cases{
        {"clicks 150, 250 and 350 ms apart", false, {150, 250, 350}, 1},
        {"Space 150, 250 and 350 ms apart", true, {150, 250, 350}, 1},
        {"two clicks twice the interval apart", false, {2 * interval}, 2},
        {"Space twice, twice the interval apart", true, {2 * interval}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeSite site;
        site.on("POST", "/api/method/app.save", test::FakeReply::message(QJsonValue::Null));
        HttpClientOptions options;
        options.baseUrl = site.url();
        const FrappeClient client(HttpClient::create(options));
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *save = new BusyButton(QStringLiteral("Create delivery"));
        column->addWidget(save);
        auto *run = new WriteRun(&window);
        run->bind(save);
        QObject::connect(save, &QPushButton::clicked, run, [&client, run] {
            run->start([&client]() -> QCoro::Task<> {
                auto saving = client.callMethod(QStringLiteral("app.save"), MethodParams{}, true);
                co_await std::move(saving);
            });
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        save->setFocus(Qt::TabFocusReason);
        const auto pressOnce = [&] {
            if (c.keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            else
                QTest::mouseClick(save, Qt::LeftButton);
        };

        pressOnce();
        for (const int gap : c.gaps) {
            // However long the site takes, the next press comes `gap` after this one.
            ASSERT_TRUE(test::waitUntil([&] { return !run->isBusy(); }, 5000));
            clock.advance(std::chrono::milliseconds(gap));
            pressOnce();
        }
        // Counted once the last press has been let go and every request has ended.
        ASSERT_TRUE(test::waitUntil([&] { return !run->isBusy(); }, 5000));
        ASSERT_TRUE(test::waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo("/api/method/app.save").size(), c.writes);
    }
}

} // namespace
} // namespace tavrik
