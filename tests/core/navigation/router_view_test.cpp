#include "core/navigation/router_view.h"

#include "core/design/overlays/modal_panel.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::drainEvents;

namespace {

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
