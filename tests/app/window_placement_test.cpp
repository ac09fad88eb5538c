/*
 * Checks where the main window opens, first as arithmetic on rectangles and then in a running
 * application. The WindowPlacement tests feed tables of screens, saved placements and texts to the
 * placement functions without making a window. WindowGeometryTest carries a placement through
 * preferences that outlive the window: after closing, the geometry is there as text, and the next
 * start reads it back. Its expected figures rest on a test screen with 1920 × 1080 available.
 */
#include "app/startup.h"
#include "app/window_geometry.h"
#include "app/window_placement.h"
#include "core/auth/session_controller.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"

#include "core/design/design_fixture.h"
#include "support/fake_secure_store.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The frame counts in the centring: 8 at each side, 40 above and 8 below. On 1920 × 1080 the
// framed window is 1296 × 848, so x is (1920 − 1296) / 2 + 8 = 320 and y is (1080 − 848) / 2 + 40
// = 156.
TEST(WindowPlacement, TheFirstStartFitsTheScreenItOpensOnAndIsCentred)
{
    struct Case
    {
        QRect available;
        QRect expected;
    };
    const std::vector<Case> cases{
        // Room for the preferred size: 1280 × 800 in the middle.
        {{0, 0, 1920, 1080}, {320, 156, 1280, 800}},
        // 1366 × 768: smaller than the screen less its frame, so the sidebar's foot is on screen.
        {{0, 0, 1366, 768}, {43, 40, 1280, 720}},
        // A screen with a task bar, right of another.
        {{1920, 0, 1280, 984}, {1928, 108, 1264, 800}},
        // Smaller than the minimum: the minimum, its corner reachable.
        {{0, 0, 320, 400}, {8, 40, 360, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.available));
        const WindowPlacement placement = WindowPlacement::firstStart(c.available);
        EXPECT_EQ(placement.normal, c.expected);
        EXPECT_FALSE(placement.maximized);
        const QRect framed = placement.normal.marginsAdded(WindowPlacement::frameAllowance);
        // The minimum width of 360 with 8 of frame on either side needs 376. The screen 320 wide
        // cannot hold that, so containment is checked for the other cases.
        if (c.available.width() >= 360 + 16)
            EXPECT_TRUE(c.available.contains(framed));
    }
}

TEST(WindowPlacement, ASavedPlacementIsKeptWhileItFitsAConnectedScreen)
{
    const QList<QRect> screens{{0, 0, 1920, 1040}, {1920, 0, 1366, 768}};
    const QRect fallback = screens.first();
    const QRect fitted = WindowPlacement::firstStart(fallback).normal;
    struct Case
    {
        const char *what;
        std::optional<WindowPlacement> saved;
        WindowPlacement expected;
    };
    // Size decides first, then position: 600 × 500 fits the second screen and is slid left to 1920
    // + 1366 − 600 = 2686, while 1900 × 1000 is too big for 1366 × 768 and gives way to the fitted
    // rectangle. The maximised flag survives even where the rectangle is replaced.
    const std::vector<Case> cases{
        {"nothing saved", std::nullopt, {fitted, false}},
        {"on the first screen",
         WindowPlacement{{100, 80, 900, 700}, false},
         {{100, 80, 900, 700}, false}},
        {"maximised on the second",
         WindowPlacement{{2000, 50, 1000, 600}, true},
         {{2000, 50, 1000, 600}, true}},
        {"over the right edge of the second",
         WindowPlacement{{2900, 100, 600, 500}, false},
         {{2686, 100, 600, 500}, false}},
        {"on a screen no longer connected",
         WindowPlacement{{-1500, 100, 1200, 800}, false},
         {fitted, false}},
        {"maximised on a screen no longer connected",
         WindowPlacement{{4000, 0, 800, 600}, true},
         {fitted, true}},
        {"too large for its screen now",
         WindowPlacement{{1930, 10, 1900, 1000}, false},
         {fitted, false}},
        {"below the minimum", WindowPlacement{{10, 10, 100, 100}, false}, {fitted, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::restored(c.saved, screens, fallback), c.expected) << c.what;
}

TEST(WindowPlacement, OnlyFourWholeNumbersWithASizeReadAsAGeometry)
{
    // Blanks after a comma are accepted, and a negative position is valid, since a screen may lie
    // left of the first. A zero width is refused.
    const std::vector<std::pair<QString, std::optional<QRect>>> cases{
        {"10,20,1280,800", QRect(10, 20, 1280, 800)},
        {"-1500, 0, 900, 700", QRect(-1500, 0, 900, 700)},
        {"10,20,0,800", std::nullopt},
        {"10,20,1280", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"", std::nullopt},
        {"1.5,2,3,4", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(WindowPlacement::parseGeometry(text), expected) << text.toStdString();
    // The text carries the rectangle alone: `maximized` is true here and leaves no trace in it.
    EXPECT_EQ(WindowPlacement({{-5, 6, 700, 500}, true}).geometryText(), "-5,6,700,500");
}

// The window as the application opens it, with preferences kept between two starts.
class WindowGeometryTest : public ThemedTest
{
protected:
    // The same object is handed to both starts, which is how a geometry reaches the second; the
    // secure store is new each time.
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    RunningApplication running;

    // A failed assertion in here returns from start() alone: after a time-out the calling test
    // still goes on, with the failure recorded.
    void start()
    {
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [this] { return preferences; },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             secureStoreProvider.overrideWithValue(std::make_shared<FakeSecureStore>())});
        // The session settles before the window goes: a start-up still reading protected
        // storage would be dropped with the container, its coroutine never finished.
        ASSERT_TRUE(
            waitUntil([this] { return !running.container->read(sessionProvider).isLoading(); }));
        drainEvents();
    }
    // Closes the window before destroying it, so that it gets its close event while the container
    // still lives.
    void quit()
    {
        running.window->close();
        running.window.reset();
        running.container.reset();
    }
    // After quit() both are already empty and these resets do nothing. A test that ends without
    // quit() drops its window here, still ahead of the container.
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }
};

TEST_F(WindowGeometryTest, AMovedAndResizedWindowReopensThere)
{
    start();
    EXPECT_EQ(running.window->size(), QSize(1280, 800)) << "the test screen has room for it";
    EXPECT_EQ(running.window->minimumSize(), WindowPlacement::minimumSize);
    running.window->setGeometry(140, 90, 1000, 700);
    // Lets the pending move and resize events be handled before the window closes.
    drainEvents();
    quit();
    EXPECT_EQ(preferences->values.value(WindowGeometry::geometryKey), "140,90,1000,700");

    start();
    EXPECT_EQ(running.window->geometry(), QRect(140, 90, 1000, 700));
    EXPECT_FALSE(running.window->isMaximized());
}

TEST_F(WindowGeometryTest, APlacementOffEveryScreenFallsBackToAFittingSize)
{
    // The saved 1000 × 700 would fit the screen, but position and size are dropped together, and
    // the result is that of a first start.
    preferences->values.insert(WindowGeometry::geometryKey, "5000,3000,1000,700");
    start();
    EXPECT_EQ(running.window->geometry(), QRect(320, 156, 1280, 800));
}

} // namespace
