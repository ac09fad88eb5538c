/*
 * Checks the splash opening first as plain arithmetic, then as a live widget. The SplashMotion
 * tests hand SplashFrame::at exact times, so curve values are compared without a clock; the
 * SplashScreen tests read the opacities back from the widget and wait for isOpening() to turn
 * false. The keyring tests hand the splash a container whose stored session is locked or held
 * back. The motion setting is put in place before the screen is built, and the container is
 * started before it too.
 */
#include "features/auth/presentation/splash_screen.h"

#include "auth_screen_fixture.h"
#include "core/design/controls/app_logo.h"
#include "core/design/reduced_motion.h"
#include "core/design/theme/app_fonts.h"
#include "features/auth/presentation/keyring_locked_notice.h"
#include "features/auth/presentation/slow_start_indicator.h"
#include "features/auth/presentation/splash_motion.h"

#include "support/wait_for.h"

#include <QGraphicsOpacityEffect>
#include <QImage>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace std::chrono_literals;

namespace {

// Finds the fading parts through their opacity effects, so the tests need no access to the
// screen's private widgets. Children without such an effect are skipped, and deeper descendants
// are not looked at.
std::vector<double> opacities(const SplashScreen &screen)
{
    std::vector<double> result;
    for (QWidget *child : screen.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(child->graphicsEffect()))
            result.push_back(fade->opacity());
    }
    return result;
}

} // namespace

// With a fade of 500 ms the lockup starts at 250 ms and the bar at 600 ms, so the whole opening
// lasts 600 + 500 = 1100 ms. The sampled times fall on these edges and halfway through the curves.
TEST(SplashMotion, TheMarkFirstThenTheLockupThenTheBar)
{
    const SplashFrame start = SplashFrame::at(0ms, 500ms);
    EXPECT_DOUBLE_EQ(start.screenOpacity, 0.0);
    EXPECT_DOUBLE_EQ(start.markOpacity, 0.0);
    EXPECT_DOUBLE_EQ(start.markScale, 0.92);

    const SplashFrame quarter = SplashFrame::at(250ms, 500ms);
    // The screen fades linearly, 250 / 500 = 0.5, while the mark eases out: 1 - (1 - 0.5)^3 =
    // 0.875.
    EXPECT_DOUBLE_EQ(quarter.screenOpacity, 0.5);
    EXPECT_NEAR(quarter.markOpacity, 0.875, 1e-9) << "ease-out cubic at one half";
    EXPECT_NEAR(quarter.markScale, 0.92 + 0.08 * 0.875, 1e-9);
    EXPECT_DOUBLE_EQ(quarter.lockupOpacity, 0.0) << "the lockup waits half a fade";

    const SplashFrame fadeOver = SplashFrame::at(500ms, 500ms);
    EXPECT_DOUBLE_EQ(fadeOver.markOpacity, 1.0);
    EXPECT_DOUBLE_EQ(fadeOver.markScale, 1.0);
    // By now the lockup has run 250 ms of its own fade, so it stands where the mark stood a
    // quarter of a second earlier.
    EXPECT_NEAR(fadeOver.lockupOpacity, 0.875, 1e-9);
    EXPECT_DOUBLE_EQ(fadeOver.barOpacity, 0.0) << "the bar waits 600 ms";

    const SplashFrame end = SplashFrame::at(1100ms, 500ms);
    EXPECT_DOUBLE_EQ(end.lockupOpacity, 1.0);
    EXPECT_DOUBLE_EQ(end.barOpacity, 1.0);
    EXPECT_EQ(SplashFrame::totalFor(500ms), 1100ms);
}

// A fade of zero length has no progress to divide by, so time zero must already be the end. The
// bar's 600 ms wait goes as well, which is why the total is 0 ms.
TEST(SplashMotion, ReducedMotionShowsTheEndAtOnce)
{
    const SplashFrame frame = SplashFrame::at(0ms, 0ms);
    EXPECT_EQ(frame.screenOpacity, 1.0);
    EXPECT_EQ(frame.markOpacity, 1.0);
    EXPECT_EQ(frame.markScale, 1.0);
    EXPECT_EQ(frame.lockupOpacity, 1.0);
    EXPECT_EQ(frame.barOpacity, 1.0);
    EXPECT_EQ(SplashFrame::totalFor(0ms), 0ms);
}

TEST(SplashScreen, OpensWithTheFadesAndGrowth)
{
    AppFonts::load();
    test::ReducedMotion motion(false);
    SplashScreen screen;
    screen.resize(800, 600);
    screen.show();
    // No events are processed between show() and these checks, so the fades are still near their
    // start.
    EXPECT_TRUE(screen.isOpening());
    for (double opacity : opacities(screen))
        EXPECT_LT(opacity, 0.5);
    ASSERT_TRUE(test::waitUntil([&] { return !screen.isOpening(); }, 3000));
    for (double opacity : opacities(screen))
        EXPECT_DOUBLE_EQ(opacity, 1.0);
    EXPECT_TRUE(screen.findChild<SlowStartIndicator *>()->isRunning());

    // Drawn in the brand colour, the mark in the light brand colour above the centre.
    const QImage picture = screen.grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), SplashScreen::background);
    bool markSeen = false;
    // Scans the middle column of the 800 px window, from y = 150 down to the centre at 300.
    // Colours are compared exactly, so a blended edge pixel does not count.
    for (int y = 150; y < 300 && !markSeen; ++y)
        markSeen = picture.pixelColor(400, y) == SplashScreen::foreground;
    EXPECT_TRUE(markSeen);
}

TEST(SplashScreen, UnderReducedMotionEverythingIsThereAtOnce)
{
    AppFonts::load();
    test::ReducedMotion motion(true);
    SplashScreen screen;
    screen.resize(800, 600);
    screen.show();
    // Checked straight after show(), with no wait: the end state has to be set without a turn of
    // the event loop.
    EXPECT_FALSE(screen.isOpening());
    const auto shown = opacities(screen);
    // The count is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(shown.size(), 3u);
    for (double opacity : shown)
        EXPECT_DOUBLE_EQ(opacity, 1.0);
    EXPECT_FALSE(screen.findChild<SlowStartIndicator *>()->isRunning());
}

namespace {

// Adds nothing to the fixture; it gives the keyring tests a suite name of their own.
class SplashNoticeTest : public test::AuthScreenTest
{
};

} // namespace

// The notice's light texts read only on the brand colour: while the screen still fades in, the
// window's own page shows through it (light in the light theme), so the notice waits for it.
TEST_F(SplashNoticeTest, TheKeyringNoticeWaitsUntilTheScreenHasFadedIn)
{
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    // Set before the start, so the session's first read already meets the locked keyring.
    harness.storage->readsLocked = true;
    Container &container = start("ru");
    ASSERT_TRUE(storedSessionUnreadable(container.read(sessionProvider)));

    test::ReducedMotion motion(false);
    SplashScreen screen(&container);
    screen.resize(800, 600);
    screen.show();
    ASSERT_TRUE(screen.isOpening());
    auto *notice = screen.findChild<KeyringLockedNotice *>();
    // The notice already exists but is hidden, so what is tested here is its showing and not its
    // building.
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isVisible()) << "not over a screen still fading in";
    ASSERT_TRUE(test::waitUntil([&] { return !screen.isOpening(); }, 3000));
    EXPECT_TRUE(notice->isVisible());
}

// A start that reads the keyring never shows the notice, so the splash builds none (its texts
// would be shaped and measured at every frame of the fade); it comes once the keyring is found
// locked, also while the splash is up, placed between the lockup and the bar.
TEST_F(SplashNoticeTest, TheKeyringNoticeIsBuiltOnlyOnceTheKeyringIsFoundLocked)
{
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    test::ReducedMotion motion(true);
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "read");
        harness.storage->readsLocked = locked;
        // Holding the read keeps the session loading while the splash is built, so the outcome
        // arrives with the splash already up.
        harness.storage->readsHeld = true;
        Container &container =
            harness.start({sharedPreferencesProvider.overrideWithValue(preferences),
                           deviceLanguagesProvider.overrideWithValue(QStringList{"en"})});
        ASSERT_TRUE(container.read(sessionProvider).isLoading());
        SplashScreen screen(&container);
        screen.resize(1280, 800);
        screen.show();
        test::drainEvents();
        EXPECT_FALSE(screen.findChild<KeyringLockedNotice *>()) << "while the keyring is read";

        harness.storage->readsHeld = false;
        // Either outcome ends the wait: a session in the first round, an unreadable one in the
        // second.
        ASSERT_TRUE(test::waitUntil([&] {
            const AsyncValue<Session> session = container.read(sessionProvider);
            return session.hasValue() || storedSessionUnreadable(session);
        }));
        auto *notice = screen.findChild<KeyringLockedNotice *>();
        if (!locked) {
            EXPECT_FALSE(notice);
            continue;
        }
        ASSERT_TRUE(notice);
        ASSERT_TRUE(test::waitUntil([&] { return notice->isVisible(); }));
        // Mapped to the screen's coordinates, whatever widget the notice sits in.
        const QRect placed(notice->mapTo(&screen, QPoint(0, 0)), notice->size());
        QRect logos;
        for (auto *logo : screen.findChildren<AppLogo *>())
            logos = logos.united(logo->geometry());
        // QRect::bottom() is the last row inside the rectangle, so a strict comparison is enough
        // to rule out an overlap.
        EXPECT_GT(placed.top(), logos.bottom());
        EXPECT_LT(placed.bottom(), screen.findChild<SlowStartIndicator *>()->geometry().top());
        EXPECT_GE(placed.height(), notice->sizeHint().height());
    }
}
