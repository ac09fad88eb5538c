#include "core/navigation/router_view.h"

#include "core/design/controls/icon_button.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/overlays/write_dialog.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/navigation/location.h"

#include "core/design/reduced_motion.h"
#include "support/double_click_interval.h"
#include "support/qt_printers.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::drainEvents;

namespace {

// A record's write dialog as a page opens it: drawn over the window, writing in the page's run.
class PageRunDialog : public WriteDialog
{
public:
    PageRunDialog(QWidget *window, WriteRun *run)
        : WriteDialog(window, run)
    {
        auto *column = new QVBoxLayout(panel());
        field = new QLineEdit;
        cancel = new QPushButton(QStringLiteral("Cancel"));
        auto *confirm = new QPushButton(QStringLiteral("Send"));
        column->addWidget(field);
        column->addWidget(cancel);
        column->addWidget(confirm);
        connect(cancel, &QPushButton::clicked, this, &PageRunDialog::reject);
        connect(confirm, &QPushButton::clicked, this, [this] { submit(); });
        setConfirmButton(confirm);
        setDefaultButton(cancel);
    }

    QCoro::Task<> submit()
    {
        QCoro::Task<bool> running = runWrite([this]() -> QCoro::Task<> {
            ++submitted;
            co_return;
        });
        co_await std::move(running);
    }

    QLineEdit *field;
    QPushButton *cancel;
    int submitted = 0;
};

struct RouterViewTest : ::testing::Test
{
    Router router{RouteTable::application(), {}, QStringLiteral("/chat")};
    int built = 0;
    RouterView view{router, [this](const MatchedPage &page) {
                        ++built;
                        auto *label = new QLabel(page.location.toString());
                        label->setObjectName(page.name);
                        return label;
                    }};

    QString shown() const
    {
        auto *label = qobject_cast<QLabel *>(view.currentPageWidget());
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(RouterViewTest, BranchPagesSurviveSwitchingBranches)
{
    router.go(QStringLiteral("/sales/deal/D-1"));
    QPointer<QWidget> deal = view.currentPageWidget();
    router.goBranch(3);
    EXPECT_EQ(shown(), QStringLiteral("/tasks"));
    router.goBranch(2);
    drainEvents();
    EXPECT_EQ(view.currentPageWidget(), deal.data());
    EXPECT_TRUE(deal);
}

TEST_F(RouterViewTest, FullWindowPagesCoverTheShellAndBackReturnsToIt)
{
    router.go(QStringLiteral("/tasks"));
    QPointer<QWidget> tasks = view.currentPageWidget();
    router.push(QStringLiteral("/settings"));
    EXPECT_EQ(view.currentWidget(), view.currentPageWidget());
    EXPECT_EQ(shown(), QStringLiteral("/settings"));
    EXPECT_TRUE(view.back());
    drainEvents();
    EXPECT_EQ(view.currentWidget(), view.shell());
    EXPECT_EQ(view.currentPageWidget(), tasks.data());
}

TEST_F(RouterViewTest, LeavingTheShellDisposesItsPages)
{
    router.go(QStringLiteral("/dashboard/production"));
    QPointer<QWidget> production = view.currentPageWidget();
    QPointer<QWidget> shell = view.shell();
    router.go(QStringLiteral("/login"));
    drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(production);
    EXPECT_FALSE(shell);
    EXPECT_EQ(shown(), QStringLiteral("/login"));
}

TEST_F(RouterViewTest, AltLeftAndEscapeGoBackFromPushedPages)
{
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    router.push(QStringLiteral("/search"));
    QTest::keyClick(&view, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown(), QStringLiteral("/chat"));
    router.push(QStringLiteral("/outbox"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/chat"));
}

TEST_F(RouterViewTest, EscapeGoesBackFromPagesPushedInsideABranch)
{
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    int rootBacks = 0;
    view.setBranchRootBack([&] {
        ++rootBacks;
        return true;
    });
    router.go(QStringLiteral("/dashboard"));
    router.push(QStringLiteral("/dashboard/approvals"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/dashboard"));

    router.go(QStringLiteral("/sales/deal/D-1"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/sales"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/sales")) << "Esc on a branch root is no back";
    EXPECT_EQ(rootBacks, 0);
}

TEST_F(RouterViewTest, BackOnABranchRootAsksTheShell)
{
    int asked = 0;
    view.setBranchRootBack([&] {
        ++asked;
        return true;
    });
    router.go(QStringLiteral("/tasks"));
    EXPECT_TRUE(view.back());
    EXPECT_EQ(asked, 1);
}

// Esc in an open drop-down closes the list only: on the page, and in an in-window dialog over it.
TEST_F(RouterViewTest, EscapeInADropDownClosesOnlyTheDropDown)
{
    for (const bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "in a dialog" : "on the page");
        view.resize(800, 600);
        view.show();
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        router.go(QStringLiteral("/sales/deal/D-1"));
        QWidget *page = view.currentPageWidget();
        QPointer<ModalPanel> dialog = inDialog ? new ModalPanel(&view) : nullptr;
        QPointer<QComboBox> choice = new QComboBox(inDialog ? dialog->panel() : page);
        choice->addItems({QStringLiteral("Бригада 1"), QStringLiteral("Бригада 2")});
        choice->show();
        if (dialog)
            dialog->open();
        choice->setFocus(Qt::OtherFocusReason);
        choice->showPopup();
        ASSERT_TRUE(
            tavrik::test::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        // As the platform delivers it: to the window that has the keyboard.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        drainEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1"));
        if (dialog) {
            EXPECT_TRUE(dialog->isOpen());
            dialog->reject();
        }
        delete choice.data();
        drainEvents();
    }
}

// A location handed to the running window drops the pages pushed over the one it returns to.
// A dialog shown for a dropped page's record closes with the page, and Esc and Enter afterwards
// reach nothing of it: the page's run is gone, and the dialog never reads it.
TEST_F(RouterViewTest, ADialogOverAPageDroppedByAHandedOverLocationClosesWithIt)
{
    struct Handover
    {
        const char *name;
        std::function<void(Router &)> handOver;
        QString shownAfter;
    };
    const QList<Handover> handovers{
        {"a location standing lower on the stack",
         [](Router &r) { r.bringForward(Location::parse(QStringLiteral("/sales/deal/D-1"))); },
         QStringLiteral("/sales/deal/D-1")},
        {"the branch's own screen", [](Router &r) { r.go(QStringLiteral("/sales")); },
         QStringLiteral("/sales")},
    };
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    for (const Handover &h : handovers) {
        SCOPED_TRACE(h.name);
        router.go(QStringLiteral("/sales/deal/D-1"));
        router.push(QStringLiteral("/sales/deal/D-2"));
        QPointer<QWidget> page = view.currentPageWidget();
        ASSERT_EQ(shown(), QStringLiteral("/sales/deal/D-2"));
        auto *run = new WriteRun(page);
        auto *dialog = new PageRunDialog(view.window(), run);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QList<int> results;
        QObject::connect(dialog, &ModalPanel::finished,
                         [&results](int result) { results << result; });
        QPointer<PageRunDialog> open(dialog);
        dialog->open();
        dialog->field->setFocus(Qt::OtherFocusReason);

        h.handOver(router);
        EXPECT_EQ(shown(), h.shownAfter);
        EXPECT_EQ(results, QList<int>{ModalPanel::Rejected});
        drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(page);

        // As the platform delivers them: to whatever has the keyboard now, and to the dialog
        // itself should it still be there.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(QGuiApplication::focusWindow(), key);
            if (open)
                QTest::keyClick(open.data(), key);
            drainEvents();
        }
        EXPECT_FALSE(open && open->isVisible());
        if (open)
            EXPECT_EQ(open->submitted, 0);
        EXPECT_EQ(results, QList<int>{ModalPanel::Rejected});
        drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Esc in a field holding text the user typed first leaves the field: the text and the page stay,
// and only a later Esc goes back. A field holding only what was put there goes back at once.
TEST_F(RouterViewTest, EscapeInAFieldWithTypedTextLeavesTheFieldAndKeepsThePage)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "prefilled");
        router.go(QStringLiteral("/sales/deal/D-1"));
        drainEvents();
        auto *field = new QLineEdit(view.currentPageWidget());
        field->show();
        field->setFocus(Qt::OtherFocusReason);
        if (typed)
            QTest::keyClicks(field, QStringLiteral("Asel Nurlanova"));
        else
            field->setText(QStringLiteral("Asel Nurlanova"));
        QTest::keyClick(field, Qt::Key_Escape);
        if (!typed) {
            EXPECT_EQ(shown(), QStringLiteral("/sales"));
            continue;
        }
        EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1"));
        EXPECT_EQ(field->text(), QStringLiteral("Asel Nurlanova"));
        EXPECT_FALSE(field->hasFocus());
        // Pressed twice at once, the second is part of the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1"));
        clock.passDoubleClickInterval();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(shown(), QStringLiteral("/sales"));
    }
}

// Esc closes a dialog over a pushed page; a second Esc of the same double press, or the first
// held down, is part of it and leaves the page where it is. A later Esc goes back.
TEST_F(RouterViewTest, ASecondEscapeAfterADialogLeavesNoPage)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    router.go(QStringLiteral("/sales/deal/D-1"));
    drainEvents();
    auto *opener = new QPushButton(QStringLiteral("Edit"), view.currentPageWidget());
    opener->show();
    opener->setFocus(Qt::OtherFocusReason);
    auto *dialog = new ModalPanel(view.currentPageWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog->panel());
    dialog->setDefaultButton(cancel);
    dialog->open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), opener);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(opener, &held);
    QTest::keyClick(opener, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1"));
    clock.passDoubleClickInterval();
    QApplication::sendEvent(opener, &held);
    EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1")) << "a held Esc is no press";
    QTest::keyClick(opener, Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/sales"));
}

// Esc pressed three times, 300 ms apart with an interval of 400, is one press as three clicks are:
// the interval counts on from each Esc held, so the third is still part of the one that closed
// the dialog.
TEST_F(RouterViewTest, EscapePressedOnAfterADialogCountsTheIntervalOnFromEachPress)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    router.go(QStringLiteral("/sales/deal/D-1"));
    drainEvents();
    auto *opener = new QPushButton(QStringLiteral("Edit"), view.currentPageWidget());
    opener->show();
    opener->setFocus(Qt::OtherFocusReason);
    auto *dialog = new ModalPanel(view.currentPageWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDefaultButton(new QPushButton(QStringLiteral("Cancel"), dialog->panel()));
    dialog->open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(ModalPanel::isOpenOver(&view));
    for (int press = 2; press <= 3; ++press) {
        clock.advance(std::chrono::milliseconds(300));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(shown(), QStringLiteral("/sales/deal/D-1")) << "Esc number " << press;
    }
    clock.passDoubleClickInterval();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(shown(), QStringLiteral("/sales")) << "a later Esc goes back";
}

// A page kept alive off the screen (in another branch, under a page pushed over it, under a page
// over the shell) takes its dialogs with it, whatever replaced it; the page on the screen keeps
// its own.
TEST_F(RouterViewTest, ADialogClosesWhenItsPageLeavesTheScreen)
{
    struct Leaving
    {
        const char *name;
        QString before;
        std::function<void(Router &)> replace;
        bool closes;
    };
    const QList<Leaving> cases{
        {"another branch", QStringLiteral("/sales/deal/D-1"),
         [](Router &r) { r.go(QStringLiteral("/tasks")); }, true},
        {"a page pushed over it", QStringLiteral("/sales"),
         [](Router &r) { r.push(QStringLiteral("/sales/deal/D-1")); }, true},
        {"a page over the shell", QStringLiteral("/tasks"),
         [](Router &r) { r.go(QStringLiteral("/orders")); }, true},
        {"a page over the shell pushed over another", QStringLiteral("/orders"),
         [](Router &r) { r.push(QStringLiteral("/production/WO-1")); }, true},
        {"the same page again", QStringLiteral("/tasks"),
         [](Router &r) { r.go(QStringLiteral("/tasks")); }, false},
    };
    view.resize(800, 600);
    view.show();
    for (const Leaving &c : cases) {
        SCOPED_TRACE(c.name);
        router.go(QStringLiteral("/chat"));
        router.go(c.before);
        ASSERT_EQ(shown(), c.before);
        QWidget *page = view.currentPageWidget();
        auto *dialog = new PageRunDialog(view.window(), new WriteRun(page));
        QList<int> results;
        QObject::connect(dialog, &ModalPanel::finished,
                         [&results](int result) { results << result; });
        dialog->open();

        c.replace(router);
        EXPECT_EQ(results.isEmpty(), !c.closes);
        // Enter in the dialog's field, where a user types before sending.
        dialog->field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dialog->field, Qt::Key_Return);
        drainEvents();
        EXPECT_EQ(dialog->submitted, c.closes ? 0 : 1);
        delete dialog;
    }
}

// The shell around the pages: the sidebar's first entry stands before them in the focus chain,
// where Qt hands the focus on to when a focused control hides.
QWidget *shellWithSidebar(RouterView &, QWidget *pages)
{
    auto *shell = new QWidget;
    auto *row = new QHBoxLayout(shell);
    auto *sidebar = new QPushButton(QStringLiteral("Assistant"));
    sidebar->setObjectName(QStringLiteral("sidebar"));
    row->addWidget(sidebar);
    row->addWidget(pages, 1);
    return shell;
}

// Back by the arrow of a page pushed inside a branch: the page beneath has the focus again on the
// control it was left from. The arrow holds the focus and hides as its page goes; the focus it
// passes on (to the shell's first control) is not where the user went.
TEST(RouterViewFocusTest, BackByThePagesArrowGivesTheControlLeftTheFocus)
{
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
    QPointer<QPushButton> left;
    RouterView view{router,
                    [&left](const MatchedPage &page) -> QWidget * {
                        AppScreen::Content content;
                        content.title = page.location.toString();
                        // The page pushed holds no control but its arrow.
                        if (page.name == RouteName::sales)
                            content.body = left = new QPushButton(QStringLiteral("Deal 8"));
                        else
                            content.body = new QLabel(QStringLiteral("Deal"));
                        return new AppScreen(std::move(content));
                    },
                    shellWithSidebar};
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(left);
    left->setFocus(Qt::TabFocusReason);

    router.push(QStringLiteral("/sales/deal/D-8"));
    drainEvents();
    auto *arrow =
        view.currentPageWidget()->findChild<IconButton *>(QStringLiteral("appScreenLeading"));
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible());
    arrow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arrow, Qt::Key_Space);
    drainEvents();

    ASSERT_EQ(router.currentLocation().toString(), QStringLiteral("/sales"));
    QWidget *focused = QApplication::focusWidget();
    EXPECT_EQ(focused, left.data())
        << "the focus is on " << (focused ? focused->objectName().toStdString() : "nothing");
}

// Opening a page and going back by the keyboard: the focus goes from the control the user left
// straight to the page they go to. On its way it never stands on the shell's first control (the
// sidebar's first entry), which a screen reader would start reading.
TEST(RouterViewFocusTest, OpenAndBackNeverPassTheFocusThroughTheShell)
{
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
    QPointer<QPushButton> left;
    RouterView view{router,
                    [&left](const MatchedPage &page) -> QWidget * {
                        AppScreen::Content content;
                        content.title = page.location.toString();
                        if (page.name == RouteName::sales)
                            content.body = left = new QPushButton(QStringLiteral("Deal 8"));
                        else
                            content.body = new QPushButton(QStringLiteral("Call"));
                        return new AppScreen(std::move(content));
                    },
                    shellWithSidebar};
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    ASSERT_TRUE(left);
    QPointer<QWidget> salesPage = view.currentPageWidget();
    left->setFocus(Qt::TabFocusReason);

    QStringList strays;
    QPointer<QWidget> leftPage;
    QPointer<QWidget> newPage;
    const auto onEitherPage = [&](QWidget *now) {
        for (const QPointer<QWidget> &page : {leftPage, newPage})
            if (page && (page == now || page->isAncestorOf(now)))
                return true;
        return false;
    };
    QObject watching; // gone before what it reads
    QObject::connect(qApp, &QApplication::focusChanged, &watching, [&](QWidget *, QWidget *now) {
        // The page opened is made as the router changes: it is the one on view by then.
        if (!newPage)
            newPage = view.currentPageWidget();
        if (now && !onEitherPage(now))
            strays << now->objectName() + QStringLiteral(" ") + now->metaObject()->className();
    });

    leftPage = salesPage;
    router.push(QStringLiteral("/sales/deal/D-8"));
    drainEvents();
    QWidget *deal = view.currentPageWidget();
    ASSERT_NE(deal, salesPage.data());
    EXPECT_TRUE(strays.isEmpty()) << "on the way in: " << strays.join(", ").toStdString();
    QWidget *focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && deal->isAncestorOf(focused)) << "the page opened has the focus";

    strays.clear();
    leftPage = deal;
    newPage = salesPage;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    drainEvents();
    ASSERT_EQ(router.currentLocation().toString(), QStringLiteral("/sales"));
    EXPECT_TRUE(strays.isEmpty()) << "on the way back: " << strays.join(", ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), left.data());
}

// The first page after the splash stands in the window as it is, with the shell around it: the
// entrances of what it shows, then or later, wait for nothing. Once the user has gone to
// another page, entrances play again, on that page and back on the first one.
TEST(RouterViewStillStart, TheFirstPageAfterTheSplashComesInStillAndLaterPagesEnter)
{
    test::ReducedMotion motion(false);
    Router router{RouteTable::application(), {}, QStringLiteral("/")};
    QHash<QString, QPointer<QWidget>> pages;
    RouterView view{router,
                    [&pages](const MatchedPage &page) {
                        auto *widget = new QWidget;
                        new QVBoxLayout(widget);
                        pages.insert(page.location.toString(), widget);
                        return widget;
                    },
                    [](RouterView &, QWidget *branchPages) { return branchPages; }};
    view.resize(800, 600);
    view.show();
    const auto entranceOn = [&pages](const QString &path) {
        auto *entrance = new Entrance(new QLabel(QStringLiteral("row")), 0);
        pages.value(path)->layout()->addWidget(entrance);
        entrance->show();
        return entrance;
    };
    // Whether the entrance's text is painted in the window now.
    const auto textShown = [&view](QWidget *entrance) {
        const QImage shot =
            view.grab(QRect(entrance->mapTo(&view, QPoint()), entrance->size())).toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 96)
                    return true;
        return false;
    };
    EXPECT_TRUE(entranceOn(QStringLiteral("/"))->isPlaying()) << "the splash is no first page";

    router.go(QStringLiteral("/chat"));
    drainEvents();
    Entrance *first = entranceOn(QStringLiteral("/chat"));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(textShown(first));
    EXPECT_FALSE(entranceOn(QStringLiteral("/chat"))->isPlaying()) << "what it shows later";

    router.go(QStringLiteral("/tasks"));
    drainEvents();
    Entrance *later = entranceOn(QStringLiteral("/tasks"));
    EXPECT_TRUE(later->isPlaying());
    EXPECT_FALSE(textShown(later)) << "it fades in";
    router.go(QStringLiteral("/chat"));
    drainEvents();
    EXPECT_TRUE(entranceOn(QStringLiteral("/chat"))->isPlaying());
}
