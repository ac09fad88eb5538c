/*
 * Checks the animation arithmetic as plain functions first, then the reduced-motion setting, then
 * the widgets that move by both. The setting lives in the single MotionSettings::instance(), so a
 * source installed in a test also reaches widgets already on screen. Tests that follow an
 * animation put a ManualAnimationClock in place before the widget starts to move, then drive it
 * with stepUntil() and look at the values on the way. Under reduced motion no clock is stepped:
 * the final state has to be there as soon as the call returns.
 */
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/motion/animated_counter.h"
#include "core/design/motion/app_pressable.h"
#include "core/design/motion/entrance.h"
#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/swipe_action_background.h"
#include "core/design/theme/app_fonts.h"

#include "core/design/reduced_motion.h"
#include "support/manual_animation_clock.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using test::ManualAnimationClock;
using test::ReducedMotion;
using test::waitUntil;

// Moves the animations 10 ms at a time until the condition holds: however slowly the machine
// runs, no value an animation takes on the way is skipped. The time-out only bounds a failure.
bool stepUntil(ManualAnimationClock &clock, const std::function<bool()> &condition)
{
    // The condition is asked before the clock moves, so one that already holds costs no time, and
    // again after each step, so the wait ends on the very step that fulfils it. It may therefore
    // run twice at one clock position: a condition that counts or collects has to bear repeats.
    return waitUntil(
        [&] {
            if (condition())
                return true;
            clock.advanceBy(10ms);
            return condition();
        },
        10000);
}

TEST(MotionFormulas, BusyDotsPulseOneAfterAnother)
{
    // Dot 0 rises from 0.3 to 1.0 at half the cycle and falls back. Each later dot runs 0.18 of a
    // cycle behind the one before, wrapping round: at 0.0 dot 1 stands at 0.82 of its own cycle
    // and dot 2 at 0.64, which is nearer the peak, hence 0.50 and 0.87.
    EXPECT_NEAR(motion::busyDotOpacity(0.0, 0), 0.3, 1e-9);
    EXPECT_NEAR(motion::busyDotOpacity(0.0, 1), 0.50, 0.005);
    EXPECT_NEAR(motion::busyDotOpacity(0.0, 2), 0.87, 0.005);
    EXPECT_NEAR(motion::busyDotOpacity(0.5, 0), 1.0, 1e-9);
    EXPECT_NEAR(motion::busyDotOpacity(0.68, 1), 1.0, 1e-9); // 0.18 of a cycle behind
    EXPECT_NEAR(motion::busyDotOpacity(1.0, 0), 0.3, 1e-9);
}

TEST(MotionFormulas, EntranceDelayClampsTheIndex)
{
    // Each index adds 20 ms and the index is held between 0 and 6: 3 gives 60 ms, while 10 counts
    // as 6 and gives 120 ms, so rows far down a list don't wait ever longer.
    EXPECT_EQ(motion::entranceDelay(-3), 0ms);
    EXPECT_EQ(motion::entranceDelay(0), 0ms);
    EXPECT_EQ(motion::entranceDelay(3), 60ms);
    EXPECT_EQ(motion::entranceDelay(6), 120ms);
    EXPECT_EQ(motion::entranceDelay(10), 120ms);
    // The offset shrinks evenly with progress: 12 × (1 − 0.5) = 6.
    EXPECT_DOUBLE_EQ(motion::entranceOffset(100, 0.0), 12.0);
    EXPECT_DOUBLE_EQ(motion::entranceOffset(100, 0.5), 6.0);
    EXPECT_DOUBLE_EQ(motion::entranceOffset(100, 1.0), 0.0);
}

TEST(MotionFormulas, SwipeAndCounter)
{
    // Progress is held between 0 and 1 before it is scaled: 1.7 counts as 1 and gives the full
    // 0.12, 0.5 gives 0.06, and −0.4 counts as 0.
    EXPECT_DOUBLE_EQ(motion::swipeFillOpacity(1.7), 0.12);
    EXPECT_DOUBLE_EQ(motion::swipeIconOpacity(1.7), 1.0);
    EXPECT_DOUBLE_EQ(motion::swipeFillOpacity(0.5), 0.06);
    EXPECT_DOUBLE_EQ(motion::swipeFillOpacity(-0.4), 0.0);
    EXPECT_DOUBLE_EQ(motion::swipeIconOpacity(0.0), 0.0);
    EXPECT_EQ(motion::counterValueAt(0, 1234, 1.0), 1234);
    EXPECT_EQ(motion::counterValueAt(10, 12, 0.5), 11);
    // Counting down, 12 − 2 × 0.3 = 11.4 is shown as the whole number 11.
    EXPECT_EQ(motion::counterValueAt(12, 10, 0.3), 11);
    // Figures at the range's edges: no overflow on the way, the figure itself at the end.
    constexpr long long most = std::numeric_limits<long long>::max();
    constexpr long long least = std::numeric_limits<long long>::min();
    // The distance from −1 to the largest value, or between the two limits, doesn't fit a signed
    // 64-bit number, so a plain subtraction would overflow. A double can't hold the largest value
    // exactly either, so progress 1.0 has to give the target itself and not a computed neighbour.
    EXPECT_EQ(motion::counterValueAt(0, most, 1.0), most);
    EXPECT_EQ(motion::counterValueAt(-1, most, 0.0), -1);
    EXPECT_GT(motion::counterValueAt(-1, most, 0.5), 0);
    EXPECT_EQ(motion::counterValueAt(least, most, 1.0), most);
    EXPECT_EQ(motion::counterValueAt(most, least, 1.0), least);
}

// One row of the table for flightMaxLines(); std::nullopt stands for no line limit, both as an
// argument and as the result.
struct LinesCase
{
    std::optional<int> lower, upper, expected;
};

class FlightLines : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(FlightLines, LargerLimitWinsAbsentCountsAsOneUpperOnTie)
{
    const LinesCase c = GetParam();
    EXPECT_EQ(motion::flightMaxLines(c.lower, c.upper), c.expected);
}

// An absent limit is compared as if it were 1, yet returned as absent. So 1 against none is a tie
// that the upper side wins: {1, none} gives none and {none, 1} gives 1, while {2, none} gives 2
// because 2 is larger.
INSTANTIATE_TEST_SUITE_P(Table, FlightLines,
                         ::testing::Values(LinesCase{std::nullopt, std::nullopt, std::nullopt},
                                           LinesCase{2, std::nullopt, 2},
                                           LinesCase{std::nullopt, 2, 2},
                                           LinesCase{1, std::nullopt, std::nullopt},
                                           LinesCase{std::nullopt, 1, 1}, LinesCase{3, 2, 3},
                                           LinesCase{2, 2, 2}));

TEST(MotionOf, ReducedMotionMakesEveryDurationZero)
{
    for (auto d : {100ms, 200ms, 300ms, 420ms, 1400ms}) {
        {
            // The inner block ends this object's life before the next one sets normal motion, so
            // the two never overlap.
            ReducedMotion reduced(true);
            EXPECT_EQ(motionOf(d), 0ms);
        }
        ReducedMotion normal(false);
        EXPECT_EQ(motionOf(d), d);
    }
}

TEST(MotionOf, ChangedSettingIsAnnounced)
{
    ReducedMotion normal(false);
    QSignalSpy spy(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged);
    bool reduced = false;
    // The source reads the local variable by reference: changing the variable changes the answer
    // without installing a new source, and refresh() is what makes the settings ask again.
    MotionSettings::instance().setSource([&reduced] { return reduced; });
    MotionSettings::instance().refresh();
    // Both the new source and the refresh gave the answer already known, so nothing is announced.
    EXPECT_EQ(spy.count(), 0);
    reduced = true;
    MotionSettings::instance().refresh();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
struct DesktopMotionCase
{
    const char *name;
    const char *environment; // nullptr: not set
    // Files under the user's configuration folder and their text.
    std::vector<std::pair<const char *, const char *>> files;
    // The answer expected from platformReducedMotion() with this environment and these files.
    bool reduced;
};

// Where the platform itself gives no answer, the environment switch decides, else the desktop's
// animations setting as GTK and KDE keep it in the user's configuration.
TEST(MotionSettingsOnTheDesktop, TheEnvironmentSwitchElseTheDesktopsAnimationsSetting)
{
    // The order of precedence is the switch, then GTK 4, then GTK 3: "off" outweighs a desktop
    // that turns animations off, while an unknown word such as "perhaps" counts as no switch at
    // all. The switch is read without regard to case or surrounding spaces. For KDE a factor of 0
    // means reduced; 0.5 still animates.
    const DesktopMotionCase cases[] = {
        {"nothing said", nullptr, {}, false},
        {"switch on", "1", {}, true},
        {"switch written as a word", " True ", {}, true},
        {"switch off over the desktop",
         "off",
         {{"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=false\n"}},
         false},
        {"unreadable switch leaves it to the desktop",
         "perhaps",
         {{"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=0\n"}},
         true},
        {"GTK 3 animations off",
         nullptr,
         {{"gtk-3.0/settings.ini",
           "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=false\n"}},
         true},
        {"GTK 4 animations on before GTK 3 off",
         nullptr,
         {{"gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n"},
          {"gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=false\n"}},
         false},
        {"KDE instant animations",
         nullptr,
         {{"kdeglobals", "[KDE]\nAnimationDurationFactor=0\n"}},
         true},
        {"KDE slower animations",
         nullptr,
         {{"kdeglobals", "[KDE]\nAnimationDurationFactor=0.5\n"}},
         false},
    };
    // qgetenv() gives a null array for a variable that isn't set and an empty one for a variable
    // set to nothing; the restoring lines at the end rely on that difference.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedSwitch = qgetenv(MotionSettings::environmentSwitch);
    for (const DesktopMotionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, removed with it, so a settings file written for one case
        // can't answer for the next.
        QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        for (const auto &[path, text] : c.files) {
            const QString file = config.filePath(QString::fromUtf8(path));
            // Opening a file for writing doesn't create its folder, so gtk-3.0 or gtk-4.0 has to
            // be made first.
            QDir().mkpath(QFileInfo(file).path());
            // Leaving the loop body closes the file, so its text is on disk before the settings
            // are read below.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        // Points the lookup away from the configuration of the user who runs the tests.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // A case without a switch has to remove the variable: one left by the previous case or by
        // the shell would decide instead of the files.
        if (c.environment)
            qputenv(MotionSettings::environmentSwitch, c.environment);
        else
            qunsetenv(MotionSettings::environmentSwitch);
        EXPECT_EQ(MotionSettings::platformReducedMotion(), c.reduced);
    }
    // The environment belongs to the whole process, so later tests would otherwise look into a
    // folder that is already deleted.
    savedConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedConfig);
    savedSwitch.isNull() ? qunsetenv(MotionSettings::environmentSwitch)
                         : qputenv(MotionSettings::environmentSwitch, savedSwitch);
}
#endif

class Pressable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The presses at (100, 40) hit the middle of this size, and x = 300 lies beyond its right
        // edge.
        card.resize(200, 80);
        card.show();
    }
    // Held by the fixture, so it outlives the AppPressable that each test attaches to it.
    QLabel card{QStringLiteral("card")};
};

TEST_F(Pressable, ShrinksWhilePressedAndReturnsWhenDraggedOff)
{
    ReducedMotion normal(false);
    ManualAnimationClock clock;
    AppPressable pressable(&card, std::nullopt, true);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_TRUE(pressable.isPressed());
    ASSERT_TRUE(stepUntil(clock, [&] { return qFuzzyCompare(pressable.currentScale(), 0.97); }));
    // A move with the left button still held, as in a drag: no button changed, but the left one is
    // down. sendEvent() delivers it before returning, so the pressed state can be read on the next
    // line.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 40), card.mapToGlobal(QPointF(300, 40)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&card, &move);
    EXPECT_FALSE(pressable.isPressed());
    ASSERT_TRUE(stepUntil(clock, [&] { return qFuzzyCompare(pressable.currentScale(), 1.0); }));
}

TEST_F(Pressable, WithoutTapNothingReacts)
{
    ReducedMotion normal(false);
    // The last argument false means there is no tap to react to, so the press neither marks the
    // card as pressed nor scales it.
    AppPressable pressable(&card, std::nullopt, false);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_FALSE(pressable.isPressed());
    test::drainEvents();
    EXPECT_DOUBLE_EQ(pressable.currentScale(), 1.0);
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(100, 40));
}

TEST_F(Pressable, ReducedMotionChangesAtOnce)
{
    ReducedMotion reduced(true);
    AppPressable pressable(&card, std::nullopt, true);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(100, 40));
    // Read straight after the press, with no clock stepped: the scale and the lift have to jump to
    // their ends within the event.
    EXPECT_DOUBLE_EQ(pressable.currentScale(), 0.97);
    EXPECT_DOUBLE_EQ(pressable.liftProgress(), 1.0);
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_DOUBLE_EQ(pressable.currentScale(), 1.0);
}

TEST(EntranceView, PlaysOnceAfterItsStaggerAndNotUnderReducedMotion)
{
    {
        ReducedMotion normal(false);
        ManualAnimationClock clock;
        Entrance entrance(new QLabel(QStringLiteral("row")), 10);
        entrance.show();
        EXPECT_EQ(entrance.delay(), 120ms);
        // Waiting out the 120 ms stagger already counts as playing, with progress still at 0.
        EXPECT_TRUE(entrance.isPlaying());
        EXPECT_DOUBLE_EQ(entrance.progress(), 0.0);
        ASSERT_TRUE(stepUntil(clock, [&] { return !entrance.isPlaying(); }));
        EXPECT_DOUBLE_EQ(entrance.progress(), 1.0);
        // The effect is taken off once the entrance is over, so the child is painted directly from
        // then on.
        EXPECT_EQ(entrance.graphicsEffect(), nullptr);
        // Showing the widget again must not replay the entrance.
        entrance.hide();
        entrance.show();
        EXPECT_FALSE(entrance.isPlaying());
    }
    ReducedMotion reduced(true);
    Entrance still(new QLabel(QStringLiteral("row")), -3);
    still.show();
    EXPECT_FALSE(still.isPlaying());
    EXPECT_DOUBLE_EQ(still.progress(), 1.0);
    EXPECT_EQ(still.graphicsEffect(), nullptr);
}

// A child in one colour that counts its paintings.
class CountedChild : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter(this).fillRect(event->rect(), Qt::red);
    }
};

TEST(EntranceView, RisesAndFadesFromOnePictureOfItsChildAndEndsAtItsPlace)
{
    ReducedMotion normal(false);
    ManualAnimationClock clock;
    QWidget window;
    window.setAutoFillBackground(true);
    // A white ground under a red child lets the fade be read from one colour channel further down.
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.resize(200, 200);
    auto *child = new CountedChild;
    child->setFixedSize(200, 100);
    auto *entrance = new Entrance(child, 0, &window);
    entrance->setGeometry(0, 0, 200, 100);
    window.show();
    int frames = 0;
    QImage halfway;
    ASSERT_TRUE(stepUntil(clock, [&] {
        if (!entrance->isPlaying())
            return true;
        // Each grab paints the window anew, so a child that was repainted for every frame would
        // show in its count.
        const QImage frame = window.grab().toImage();
        if (entrance->progress() > 0.0)
            ++frames;
        // Keeps the first picture from the middle of the way. The upper bound leaves the child
        // visibly low: entranceOffset(100, 0.8) is 12 × 0.2 = 2.4, so the pixel row y = 1 is still
        // bare.
        if (halfway.isNull() && entrance->progress() >= 0.4 && entrance->progress() <= 0.8)
            halfway = frame;
        return false;
    }));
    // Makes the check on the child's paint count meaningful: one painting has to serve at least
    // ten grabs. These are grabs, not distinct progress values, as stepUntil() may ask twice at
    // one clock position.
    EXPECT_GE(frames, 10);
    EXPECT_LE(child->paints, 1) << "one picture of the child for the whole entrance";
    ASSERT_FALSE(halfway.isNull());
    // Halfway the child stands lower than its place, not yet opaque.
    EXPECT_EQ(halfway.pixelColor(100, 1), QColor(Qt::white));
    // Red over white keeps the red channel at 255 whatever the opacity; green goes from 255 when
    // invisible to 0 when opaque, so a value strictly between shows a half-faded child.
    const QColor fading = halfway.pixelColor(100, 50);
    EXPECT_EQ(fading.red(), 255);
    EXPECT_GT(fading.green(), 0);
    EXPECT_LT(fading.green(), 255);
    // At the end it is at its place, drawn as it is.
    const QImage end = window.grab().toImage();
    // The child covers y = 0 to 99: its first and last rows are red again, and y = 101 shows the
    // window.
    EXPECT_EQ(end.pixelColor(100, 1), QColor(Qt::red));
    EXPECT_EQ(end.pixelColor(100, 99), QColor(Qt::red));
    EXPECT_EQ(end.pixelColor(100, 101), QColor(Qt::white));
    EXPECT_EQ(entrance->graphicsEffect(), nullptr);
}

// A child that notes how much of itself it was asked to paint.
class TallChild : public QWidget
{
public:
    int tallestPaint = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Keeps the largest height over several paint events, so one oversized request can't hide
        // behind smaller ones.
        tallestPaint = std::max(tallestPaint, event->rect().height());
        QPainter(this).fillRect(event->rect(), Qt::red);
    }
};

TEST(EntranceView, AChildTallerThanItsWindowIsShownAsItIsAndPaintedOnlyWhereItShows)
{
    ReducedMotion normal(false);
    for (const bool grows : {false, true}) {
        SCOPED_TRACE(grows ? "grows while playing" : "tall from the start");
        QWidget window;
        window.resize(400, 300);
        auto *child = new TallChild;
        // 20000 is far beyond the window's 300, while 100 fits and lets the entrance begin.
        child->setFixedHeight(grows ? 100 : 20000);
        auto *entrance = new Entrance(child, 0, &window);
        entrance->setGeometry(0, 0, 400, child->height());
        window.show();
        if (grows) {
            // Proves the entrance was under way, so that its end below is the effect of the
            // growth.
            ASSERT_TRUE(entrance->isPlaying());
            child->setFixedHeight(20000);
            entrance->setGeometry(0, 0, 400, 20000);
        }
        EXPECT_FALSE(entrance->isPlaying());
        EXPECT_DOUBLE_EQ(entrance->progress(), 1.0);
        EXPECT_EQ(entrance->graphicsEffect(), nullptr);
        // Forgets the paintings caused by showing and resizing; what follows measures the grab
        // alone.
        child->tallestPaint = 0;
        const QImage frame = window.grab().toImage();
        EXPECT_GT(child->tallestPaint, 0);
        // 300 is the window's height: no more than the visible part may be asked for. The check
        // for more than 0 above rules out passing because nothing was painted.
        EXPECT_LE(child->tallestPaint, 300);
        EXPECT_EQ(frame.pixelColor(200, 150), QColor(Qt::red));
    }
}

TEST(Counter, ShowsPlaceholderCountsUpAndMovesBetweenValues)
{
    ReducedMotion normal(false);
    ManualAnimationClock clock;
    AnimatedCounter empty(std::nullopt, QStringLiteral("—"));
    empty.show();
    EXPECT_EQ(empty.text(), QStringLiteral("—"));

    AnimatedCounter counter(1234, QStringLiteral("—"));
    counter.show();
    EXPECT_TRUE(counter.isCounting());
    // No clock step has been made yet, so the final number can't be there already.
    EXPECT_NE(counter.text(), QStringLiteral("1234"));
    ASSERT_TRUE(stepUntil(clock, [&] { return !counter.isCounting(); }));
    EXPECT_EQ(counter.text(), QStringLiteral("1234"));

    // Settles on 10 first, so the next change has a known start and a short way to go.
    counter.setValue(10);
    ASSERT_TRUE(stepUntil(clock, [&] { return !counter.isCounting(); }));
    QStringList seen;
    counter.setValue(12);
    ASSERT_TRUE(stepUntil(clock, [&] {
        seen << counter.text();
        return !counter.isCounting();
    }));
    // A count that started again from 0, or overshot, would leave a text outside 10 to 12.
    for (const QString &s : seen)
        EXPECT_TRUE(s == "10" || s == "11" || s == "12") << s.toStdString();
    EXPECT_EQ(counter.text(), QStringLiteral("12"));
}

TEST(Counter, ReducedMotionShowsTheFinalNumber)
{
    ReducedMotion reduced(true);
    AnimatedCounter counter(1234, QStringLiteral("—"));
    counter.show();
    EXPECT_FALSE(counter.isCounting());
    EXPECT_EQ(counter.text(), QStringLiteral("1234"));
}

TEST(BusyIndicator, CyclesWhileVisibleAndStandsStillUnderReducedMotion)
{
    ReducedMotion normal(false);
    AppBusyIndicator busy;
    EXPECT_EQ(busy.sizeHint(), QSize(20, 4));
    EXPECT_FALSE(busy.isCycling());
    busy.show();
    EXPECT_TRUE(busy.isCycling());
    // Setting the source is enough: the visible indicator stops without a call to refresh().
    MotionSettings::instance().setSource([] { return true; });
    EXPECT_FALSE(busy.isCycling());
    // Standing still means three full dots, not a frozen moment of the cycle such as its start,
    // where they would have 0.3, 0.50 and 0.87.
    for (int dot = 0; dot < 3; ++dot)
        EXPECT_DOUBLE_EQ(busy.dotOpacity(dot), 1.0);
    MotionSettings::instance().setSource([] { return false; });
    EXPECT_TRUE(busy.isCycling());
    // Hiding stops the cycle, so an indicator out of sight doesn't keep asking for frames.
    busy.hide();
    EXPECT_FALSE(busy.isCycling());
}

TEST(Icon, FirstShowIsInstantLaterChangesAnimateUnlessReduced)
{
    ReducedMotion normal(false);
    ManualAnimationClock clock;
    AppIcon icon(0xE88E);
    // Selected before it was ever shown, so the first show has no earlier state to move from and
    // the fill is full at once.
    icon.setSelected(true);
    icon.show();
    EXPECT_DOUBLE_EQ(icon.fill(), 1.0);
    icon.setSelected(false);
    // The change only starts the animation; the fill stays where it was until the clock moves.
    EXPECT_DOUBLE_EQ(icon.fill(), 1.0);
    // A step of 10 ms is a twentieth of the fill's 200 ms: the first value below full is a
    // value on the way, never the end.
    ASSERT_TRUE(stepUntil(clock, [&] { return icon.fill() < 1.0; }));
    EXPECT_GT(icon.fill(), 0.0);
    ASSERT_TRUE(stepUntil(clock, [&] { return icon.fill() == 0.0; }));

    MotionSettings::instance().setSource([] { return true; });
    icon.setSelected(true);
    EXPECT_DOUBLE_EQ(icon.fill(), 1.0);
}

// Draws the widget on a transparent image and leaves out the window background, so the alpha read
// from a pixel is what the widget itself painted.
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST(SwipeBackground, ClampsProgressAndIsInvisibleAtZero)
{
    AppFonts::load();
    SwipeActionBackground background(0xE668, QColor(0x2B382A));
    background.resize(300, 80);
    background.setProgress(1.7);
    const QImage full = render(background);
    // 0.12 × 255 = 30.6, rounded to 31. The point (200, 40) lies well to the right of the icon's
    // box, so only the fill is measured.
    EXPECT_NEAR(full.pixelColor(200, 40).alpha(), 31, 1); // 12 % of the colour
    // At so low an alpha the premultiplied format keeps few steps of colour: 43 is stored as 5 and
    // reads back as about 41, hence the tolerance of 2.
    EXPECT_NEAR(full.pixelColor(200, 40).red(), 0x2B, 2);
    // The icon sits 24 px from the start edge, opaque somewhere in its 20 px box.
    int opaque = 0;
    // The box is centred in the height of 80: (80 − 20) / 2 = 30, so it spans y = 30 to 49. The
    // largest alpha is taken because the icon's shape leaves parts of its box empty.
    for (int x = 24; x < 44; ++x)
        for (int y = 30; y < 50; ++y)
            opaque = std::max(opaque, full.pixelColor(x, y).alpha());
    EXPECT_GE(opaque, 250);
    background.setProgress(0.0);
    const QImage none = render(background);
    // Every seventh pixel is enough: a grid of 7 still puts several samples inside the icon's 20
    // px box.
    for (int y = 0; y < none.height(); y += 7)
        for (int x = 0; x < none.width(); x += 7)
            ASSERT_EQ(none.pixelColor(x, y).alpha(), 0);
}

} // namespace
} // namespace tavrik
