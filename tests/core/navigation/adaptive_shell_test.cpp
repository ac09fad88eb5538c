/*
 * Drives a real shell widget around a router and checks what the user meets: sidebar or drawer by
 * window size, selection, back and Escape, keyboard use, refresh, and painted colours. The fixture
 * builds a RouterView whose pages are plain labels and whose shell builder stores the
 * AdaptiveShell for the tests to question. Tests move the router or click sidebar tiles, drain the
 * event queue after a resize, and then compare the router's location, the shell's state or pixels
 * of a grabbed image. The colour tests repeat under both themes.
 */
#include "core/design/controls/hairline.h"
#include "core/design/layout/page_host.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/adaptive_shell.h"
#include "core/navigation/app_sidebar.h"
#include "core/navigation/not_found_page.h"
#include "core/navigation/router_view.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"

#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::drainEvents;

namespace tavrik {
void PrintTo(Brightness brightness, std::ostream *os)
{
    *os << (brightness == Brightness::dark ? "dark" : "light");
}
} // namespace tavrik

namespace {

// The order of the members matters: the view's builders use the container, the router and the
// shell pointer, so these are constructed before it and destroyed after it.
struct ShellTest : ::testing::Test
{
    // Preferences live in memory and the device language is pinned to English, so no stored
    // setting or machine locale changes the labels the tests expect.
    Container container{{sharedPreferencesProvider.overrideWithValue(
                             std::make_shared<tavrik::test::MemoryPreferences>()),
                         deviceLanguagesProvider.overrideWithValue(QStringList{"en"})}};
    // The empty second argument means no redirect: every location opens as asked, without a
    // session.
    Router router{RouteTable::application(), {}, QStringLiteral("/chat")};
    // Filled in by the shell builder below. Declared after the view, its nullptr would overwrite a
    // shell built during the view's construction.
    AdaptiveShell *shell = nullptr;
    RouterView view{router,
                    [](const MatchedPage &page) {
                        // The label shows the full location and carries the route's name as object
                        // name, so a page can be told apart without its real screen.
                        auto *label = new QLabel(page.location.toString());
                        label->setObjectName(page.name);
                        return label;
                    },
                    [this](RouterView &view, QWidget *pages) {
                        shell = new AdaptiveShell(container, router, pages, ShellParts{});
                        // Back on a branch root and Escape are handed to the shell, which the view
                        // does not know by itself. The tests of the drawer's closing order depend
                        // on these two calls.
                        view.setBranchRootBack([this] { return shell->handleBranchRootBack(); });
                        view.setShellEscape([this] { return shell->handleEscape(); });
                        return shell;
                    }};

    static void SetUpTestSuite() { AppFonts::load(); }

    // Events are drained after showing, because layout and resize handling may arrive through the
    // queue; a check made before that could see the old arrangement.
    void showAt(int width, int height)
    {
        view.resize(width, height);
        view.show();
        drainEvents();
    }
    // Gives nullptr when no entry has the path. The tests use the result directly, so they must
    // ask for paths that the sidebar lists.
    SidebarTile *tileFor(const QString &path) const
    {
        for (const auto &[entry, tile] : shell->sidebar()->tiles()) {
            if (entry->path == path)
                return tile;
        }
        return nullptr;
    }
    QString here() const { return router.currentLocation().toString(); }
};

struct LayoutCase
{
    int width;
    int height;
    bool wide;
};

class ShellLayout : public ShellTest, public ::testing::WithParamInterface<LayoutCase>
{
};

// The shell under one theme; the light theme again afterwards.
class ShellColours : public ShellTest, public ::testing::WithParamInterface<Brightness>
{
protected:
    // SetUp runs after the fixture's members are constructed, so the view already exists when the
    // theme is installed.
    void SetUp() override { ThemeHost::instance().install(AppTheme::of(GetParam())); }
    // The theme host is shared by the whole process; a dark theme left behind would leak into
    // later tests.
    void TearDown() override { ThemeHost::instance().install(AppTheme::light()); }

    const ComponentColors &components() const { return ThemeHost::current().components(); }
    // The point is given in the widget's own coordinates and mapped to the view, since the image
    // is a grab of the whole view. Image pixels match these coordinates at a device pixel ratio of
    // 1.
    QColor pixelAt(const QImage &image, QWidget *widget, QPoint point) const
    {
        return image.pixelColor(widget->mapTo(&view, point));
    }
};

// Gives the test instances readable endings, light and dark, in place of an index. googletest
// accepts only letters, digits and underscores here.
std::string brightnessName(const ::testing::TestParamInfo<Brightness> &info)
{
    return info.param == Brightness::dark ? "dark" : "light";
}

} // namespace

TEST_P(ShellLayout, ChoosesSidebarOrDrawerByWindowSize)
{
    showAt(GetParam().width, GetParam().height);
    EXPECT_EQ(shell->isWide(), GetParam().wide);
    // A page can find the scope in the narrow layout only, so its presence has to be the exact
    // opposite of wide.
    EXPECT_EQ(AppShellScope::maybeOf(view.currentPageWidget()) != nullptr, !GetParam().wide)
        << "only pages of the narrow shell find a scope";
}

// Both limits are inclusive and both must hold: 768 by 600 is wide, 767 fails on width whatever
// the height, and 1200 by 599 fails on height whatever the width.
INSTANTIATE_TEST_SUITE_P(Thresholds, ShellLayout,
                         ::testing::Values(LayoutCase{768, 600, true}, LayoutCase{767, 800, false},
                                           LayoutCase{1200, 599, false},
                                           LayoutCase{1400, 900, true}));

TEST_F(ShellTest, ResizingAcrossTheThresholdKeepsEveryBranchsPages)
{
    showAt(1200, 800);
    router.go(QStringLiteral("/sales/deal/D-1"));
    QWidget *deal = view.currentPageWidget();
    // Another branch is on view during the resize, so the deal page has to survive the change of
    // layout while hidden.
    router.goBranch(3);
    view.resize(600, 800);
    drainEvents();
    EXPECT_FALSE(shell->isWide());
    router.goBranch(2);
    // Pointers are compared, not locations: a page built again at the same location would have
    // lost its state and must fail here.
    EXPECT_EQ(view.currentPageWidget(), deal);
    view.resize(1000, 800);
    drainEvents();
    EXPECT_TRUE(shell->isWide());
    EXPECT_EQ(view.currentPageWidget(), deal);
}

TEST_F(ShellTest, TheDrawerTakesMostOfANarrowWindowAndClosesAfterAChoice)
{
    showAt(500, 800);
    shell->openDrawer();
    EXPECT_TRUE(shell->isDrawerOpen());
    // The panel takes 430 of the window's 500 pixels, which leaves a strip of 70 where the page
    // stays visible.
    EXPECT_EQ(shell->drawerPanel()->width(), 430);
    QTest::mouseClick(tileFor(QStringLiteral("/tasks")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/tasks"));
    EXPECT_FALSE(shell->isDrawerOpen());

    // The same kind of click in the wide layout: closing after a choice belongs to the drawer
    // alone and must not hide the sidebar.
    showAt(1200, 800);
    QTest::mouseClick(tileFor(QStringLiteral("/sales")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/sales"));
    EXPECT_TRUE(shell->sidebar()->isVisible()) << "the fixed sidebar stays";
}

TEST_F(ShellTest, OnlyTheBranchEntryOfTheCurrentBranchIsSelected)
{
    showAt(1200, 800);
    router.go(QStringLiteral("/dashboard/approvals"));
    drainEvents();
    EXPECT_TRUE(tileFor(QStringLiteral("/dashboard"))->isSelected());
    EXPECT_FALSE(tileFor(QStringLiteral("/chat"))->isSelected());
    // This entry lies under the same path as the selected branch, but is not the branch's own
    // entry. Matching by path prefix alone would not tell the two apart.
    EXPECT_FALSE(tileFor(QStringLiteral("/dashboard/production"))->isSelected());
    EXPECT_EQ(tileFor(QStringLiteral("/dashboard"))->label(), QStringLiteral("Home"));
}

TEST_F(ShellTest, ChoosingTheShownBranchReturnsItToItsRootAndAnotherKeepsItsPage)
{
    showAt(1200, 800);
    router.go(QStringLiteral("/dashboard/approvals"));
    router.goBranch(2);
    // The first click comes from another branch and only switches, so approvals is still there.
    // The second finds the branch already on view and goes to its root.
    QTest::mouseClick(tileFor(QStringLiteral("/dashboard")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/dashboard/approvals"));
    QTest::mouseClick(tileFor(QStringLiteral("/dashboard")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));

    QTest::mouseClick(tileFor(QStringLiteral("/items")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/items"));
    EXPECT_TRUE(router.hasShell()) << "a page is pushed above the shell";
    // Takes the pushed page off again, so the next choice starts from the shell itself.
    router.pop();
    QTest::mouseClick(tileFor(QStringLiteral("/dashboard/production")), Qt::LeftButton);
    EXPECT_EQ(here(), QStringLiteral("/dashboard/production"));
}

TEST_F(ShellTest, BackOnABranchRootFollowsTheMatrix)
{
    showAt(500, 800);
    router.go(QStringLiteral("/tasks"));
    // A true result means that back was used up here. On a branch root there is nothing to pop, so
    // the shell's handler decides.
    EXPECT_TRUE(view.back());
    EXPECT_EQ(here(), QStringLiteral("/chat")) << "back on tasks returns to the assistant";

    shell->openDrawer();
    EXPECT_TRUE(view.back());
    EXPECT_FALSE(shell->isDrawerOpen()) << "back on the assistant closes the drawer first";
    // With the drawer closed on the first branch nothing is left to undo, and false leaves the
    // decision to the caller.
    EXPECT_FALSE(view.back()) << "then it is not taken";
}

TEST_F(ShellTest, EscapeClosesTheDrawerBeforeLeavingAPushedPage)
{
    showAt(500, 800);
    QApplication::setActiveWindow(&view);
    // Qt delivers focus and shortcuts by active window, so the key presses below mean something
    // only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    router.go(QStringLiteral("/dashboard/approvals"));
    shell->openDrawer();
    // Two presses for two layers: the first closes the drawer and must leave the location alone,
    // the second leaves the page.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(shell->isDrawerOpen());
    EXPECT_EQ(here(), QStringLiteral("/dashboard/approvals"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));
}

TEST_F(ShellTest, EveryEntryIsReachableWithTheKeyboard)
{
    showAt(1200, 800);
    QApplication::setActiveWindow(&view);
    SidebarTile *tasks = tileFor(QStringLiteral("/tasks"));
    EXPECT_EQ(tasks->focusPolicy(), Qt::StrongFocus);
    tasks->setFocus();
    // Return is tried on one tile and Space on another, as a button answers to both.
    QTest::keyClick(tasks, Qt::Key_Return);
    EXPECT_EQ(here(), QStringLiteral("/tasks"));
    QTest::keyClick(tileFor(QStringLiteral("/sales")), Qt::Key_Space);
    EXPECT_EQ(here(), QStringLiteral("/sales"));
}

// F5 reads the page on view again wherever the focus is: on the sidebar entry just chosen, on
// the page's header, on its list (once), but not through an open dialog.
TEST_F(ShellTest, RefreshReadsThePageOnViewWhereverTheFocusIs)
{
    int refreshes = 0;
    // The widgets belong to the page and may go with it; a QPointer turns null then, which the
    // assertion before the key presses would catch.
    QPointer<QPushButton> header;
    QPointer<QLineEdit> list;
    // A second view on the fixture's router, with a page that can be refreshed. Its builders
    // capture the counter and pointers by reference, so those are declared first and outlive it.
    RouterView pages{router,
                     [&](const MatchedPage &page) -> QWidget * {
                         if (page.location.toString() != QStringLiteral("/dashboard"))
                             return new QLabel(page.location.toString());
                         // As a screen builds its list: F5 is the list's, heard inside it.
                         auto *screen = new QWidget;
                         auto *column = new QVBoxLayout(screen);
                         header = new QPushButton(QStringLiteral("Back"));
                         list = new QLineEdit;
                         auto *refresh = new QAction(list);
                         refresh->setShortcut(QKeySequence::Refresh);
                         // With this context the action hears F5 only while the focus is in the
                         // list or its children. From the sidebar or the header something else
                         // must find and trigger it.
                         refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                         QObject::connect(refresh, &QAction::triggered, [&] { ++refreshes; });
                         list->addAction(refresh);
                         column->addWidget(header);
                         column->addWidget(list);
                         return screen;
                     },
                     [this](RouterView &, QWidget *branchPages) {
                         // Points the fixture's shell at this view, so tileFor looks among the
                         // tiles that are really on screen.
                         shell = new AdaptiveShell(container, router, branchPages, ShellParts{});
                         return shell;
                     }};
    pages.resize(1200, 800);
    pages.show();
    QApplication::setActiveWindow(&pages);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pages));
    SidebarTile *home = tileFor(QStringLiteral("/dashboard"));
    home->setFocus(Qt::TabFocusReason);
    QTest::keyClick(home, Qt::Key_Return);
    ASSERT_EQ(here(), QStringLiteral("/dashboard"));
    ASSERT_TRUE(header && list);

    // Sends the key to whatever holds the focus at that moment, as a real key press would; some
    // widget must have it.
    const auto pressF5 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); };
    ASSERT_TRUE(home->hasFocus());
    pressF5();
    EXPECT_EQ(refreshes, 1) << "from the sidebar";
    header->setFocus(Qt::TabFocusReason);
    pressF5();
    EXPECT_EQ(refreshes, 2) << "from the page's header";
    list->setFocus(Qt::TabFocusReason);
    pressF5();
    // Here the list's own action and the wider handling could both answer. The count may rise by
    // one only, from 2 to 3.
    EXPECT_EQ(refreshes, 3) << "from the list itself, once";

    auto *dialog = new ModalPanel(&pages);
    auto *inside = new QPushButton(QStringLiteral("OK"), dialog->panel());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    inside->setFocus(Qt::TabFocusReason);
    // The count is compared only after the dialog is gone and F5 pressed once more: 3 + 0 + 1 = 4.
    // A press that got through the dialog would make it 5.
    pressF5();
    dialog->reject();
    home->setFocus(Qt::TabFocusReason);
    pressF5();
    EXPECT_EQ(refreshes, 4) << "nothing through the dialog, then the page again";
}

TEST_F(ShellTest, PagesLearnWhetherTheyCanGoBackOrOfferTheDrawer)
{
    showAt(500, 800);
    router.go(QStringLiteral("/dashboard"));
    QWidget *root = view.currentPageWidget();
    PageHost *host = PageHost::of(root);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isDrawerLayout());
    // A branch root in the narrow layout has nowhere to go back to, which together with the drawer
    // layout tells a page to offer the menu instead.
    EXPECT_FALSE(host->canGoBack(root));

    router.push(QStringLiteral("/dashboard/approvals"));
    QWidget *child = view.currentPageWidget();
    EXPECT_TRUE(host->canGoBack(child));
    host->goBack(child);
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));

    router.push(QStringLiteral("/settings"));
    EXPECT_FALSE(host->isDrawerLayout()) << "a full-window page covers the shell";
    EXPECT_TRUE(host->canGoBack(view.currentPageWidget()));

    // The window is widened while the full-window page covers the shell. After the pop the shell
    // is uncovered again, but now wide, so the answer stays false for a different reason.
    view.resize(1200, 800);
    drainEvents();
    router.pop();
    EXPECT_FALSE(host->isDrawerLayout());
}

TEST_F(ShellTest, APageWithoutItsScreenStillOffersTheDrawerInTheNarrowShell)
{
    // The chat screen is not built yet: its not-found page must not strand the user.
    QWidget window;
    // A router and view of its own, because the fixture's pages are labels and have no screen
    // whose leading button could be asked.
    Router plain{RouteTable::application(), {}, QStringLiteral("/chat")};
    AdaptiveShell *narrow = nullptr;
    RouterView real{
        plain,
        [this](const MatchedPage &page) { return new NotFoundPage(container, page.location); },
        [&](RouterView &, QWidget *pages) {
            narrow = new AdaptiveShell(container, plain, pages, ShellParts{});
            return narrow;
        }};
    real.resize(500, 800);
    real.show();
    drainEvents();
    auto *screen = real.currentPageWidget()->findChild<AppScreen *>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->leading(), AppScreen::Leading::menu);
}

TEST_P(ShellColours, TheDrawerPaintsItsOwnBackground)
{
    showAt(500, 800);
    router.go(QStringLiteral("/dashboard"));
    shell->openDrawer();
    drainEvents();
    // The grab is taken after the events are drained, and all pixel checks read this one image, so
    // they describe the same moment.
    const QImage image = view.grab().toImage();
    QWidget *panel = shell->drawerPanel();
    // Beside the brand, and beside the settings entry at the foot: nothing but the background.
    EXPECT_EQ(pixelAt(image, panel, {panel->width() - 24, 24}), components().navigationBackground);
    EXPECT_EQ(pixelAt(image, panel, {panel->width() - 24, panel->height() - 12}),
              components().navigationBackground);
}

// The page beside the open drawer is dimmed: a third of black laid over what it shows.
TEST_P(ShellColours, TheOpenDrawerDimsThePageBesideIt)
{
    showAt(500, 800);
    router.go(QStringLiteral("/dashboard"));
    drainEvents();
    // A point near the bottom right corner, (490, 790) in this window. It is read once with the
    // drawer closed and once open, so the page's own colour need not be known.
    const QPoint beside(view.width() - 10, view.height() - 10);
    const QColor page = view.grab().toImage().pixelColor(beside);
    shell->openDrawer();
    drainEvents();
    // Guards the comparison: if the drawer reached this point, its own colour would be measured
    // instead of the dimmed page.
    ASSERT_LT(shell->drawerPanel()->geometry().right(), beside.x());
    const QColor dimmed = view.grab().toImage().pixelColor(beside);
    // Black laid over at 0.32 leaves 0.68 of each channel, so 250 becomes 170. The tolerance of 1
    // allows for rounding when blending.
    const double kept = 1.0 - 0.32;
    EXPECT_NEAR(dimmed.red(), page.red() * kept, 1.0);
    EXPECT_NEAR(dimmed.green(), page.green() * kept, 1.0);
    EXPECT_NEAR(dimmed.blue(), page.blue() * kept, 1.0);
}

TEST_P(ShellColours, DividersTakeTheThemesDividerColour)
{
    showAt(1200, 800);
    const QImage image = view.grab().toImage();
    QWidget *divider = shell->divider();
    EXPECT_EQ(divider->width(), 1);
    // Sampled halfway down the 800 pixels of height, away from both ends of the line.
    EXPECT_EQ(pixelAt(image, divider, {0, 400}), components().divider);
    const auto lines = shell->sidebar()->findChildren<QWidget *>(QStringLiteral("divider"));
    ASSERT_EQ(lines.size(), 2) << "below the history and above the footer";
    // Each line is measured as well as sampled: one pixel high, with the colour read at its
    // middle.
    for (QWidget *line : lines) {
        EXPECT_EQ(line->height(), 1);
        EXPECT_EQ(pixelAt(image, line, {line->width() / 2, 0}), components().divider);
    }
}

TEST_P(ShellColours, TheSelectedEntryKeepsItsWeightInTheDrawer)
{
    showAt(1200, 800);
    router.go(QStringLiteral("/tasks"));
    drainEvents();
    // The tile is looked up again on every call, so the check holds for whichever tile the sidebar
    // has after the move.
    auto weightOf = [this] {
        return tileFor(QStringLiteral("/tasks"))->findChild<QLabel *>()->font().weight();
    };
    EXPECT_EQ(weightOf(), QFont::DemiBold);
    view.resize(600, 800);
    drainEvents();
    ASSERT_FALSE(shell->isWide());
    EXPECT_EQ(weightOf(), QFont::DemiBold) << "moved into the drawer";
    view.resize(1200, 800);
    drainEvents();
    EXPECT_EQ(weightOf(), QFont::DemiBold) << "and back";
}

// Runs every colour test twice. A colour fixed in code instead of taken from the theme could match
// one run but not both.
INSTANTIATE_TEST_SUITE_P(Themes, ShellColours,
                         ::testing::Values(Brightness::light, Brightness::dark), brightnessName);
