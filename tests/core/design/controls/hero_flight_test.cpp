/*
 * Checks the flight of a title between two widgets that carry the same tag. The fixture lays out a
 * card column and a page column side by side in a shown window, and HeroFlight::start() is called
 * on the two. The tests follow one flight from take-off through its middle to its end, with both
 * real titles concealed meanwhile, and then the cases where start() returns 0.
 */
#include "core/design/controls/hero_flight.h"
#include "core/design/controls/hero_title.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/manual_animation_clock.h"
#include "support/wait_for.h"

#include <QVBoxLayout>

namespace tavrik {
namespace {

using namespace std::chrono_literals;

class HeroFlightTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        window.resize(600, 400);
        auto *layout = new QHBoxLayout(&window);
        lower = new QWidget;
        upper = new QWidget;
        auto *lowerColumn = new QVBoxLayout(lower);
        // A title with another tag comes first, so a lookup that took the first title it met would
        // fail.
        lowerColumn->addWidget(new HeroTitle(QStringLiteral("lead:2"), QStringLiteral("Other"),
                                             TextRole::titleMedium, 2));
        listTitle = new HeroTitle(QStringLiteral("lead:1"), QStringLiteral("Kitchen set"),
                                  TextRole::titleMedium, 2);
        lowerColumn->addWidget(listTitle);
        auto *upperColumn = new QVBoxLayout(upper);
        pageTitle = new HeroTitle(QStringLiteral("lead:1"), QStringLiteral("Kitchen set"),
                                  TextRole::headlineMedium);
        upperColumn->addWidget(pageTitle);
        layout->addWidget(lower);
        layout->addWidget(upper);
        window.show();
        // The titles need their final places before a flight measures them.
        test::drainEvents();
    }

    QWidget window;
    QWidget *lower = nullptr;
    QWidget *upper = nullptr;
    HeroTitle *listTitle = nullptr;
    HeroTitle *pageTitle = nullptr;
};

TEST_F(HeroFlightTest, TitleFliesFromTheCardToTheHeaderAndLands)
{
    test::ReducedMotion normal(false);
    // The flight moves only as this clock is advanced, so its middle is never missed.
    test::ManualAnimationClock clock;
    EXPECT_EQ(HeroTitle::findIn(lower, QStringLiteral("lead:1")), listTitle);
    // Only lead:1 is on both sides; lead:2 has no partner in the upper widget, so one flight
    // starts, not two.
    ASSERT_EQ(HeroFlight::start(lower, upper, true, 200ms), 1);
    auto *flight = window.findChild<HeroFlight *>();
    ASSERT_NE(flight, nullptr);
    // At the start it sits on the card's title, in the card's style.
    EXPECT_EQ(flight->currentRect().topLeft().toPoint(), listTitle->mapTo(&window, QPoint(0, 0)));
    EXPECT_DOUBLE_EQ(flight->currentStyle().size, 16.0);
    EXPECT_TRUE(listTitle->isConcealed());
    EXPECT_TRUE(pageTitle->isConcealed());
    // The flight is deleted when it lands, so from here on it is reached through a pointer that
    // turns null with it.
    QPointer<HeroFlight> watch(flight);
    ASSERT_TRUE(test::waitUntil([&] { return clock.isRunning(); }));
    // Steps of 10 ms move the value by at most 0.15 (the steepest part of the curve), so the
    // first value past 0.3 is still short of 0.7.
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(10ms);
        // A flight already gone ends the wait too, and the assertion below reports it instead of a
        // null pointer being read.
        return !watch || watch->value() > 0.3;
    }));
    ASSERT_FALSE(watch.isNull());
    EXPECT_LT(watch->value(), 0.7);
    const double size = watch->currentStyle().size;
    EXPECT_GT(size, 16.0);
    EXPECT_LT(size, 28.0);
    ASSERT_TRUE(test::waitUntil([&] {
        clock.advanceBy(10ms);
        // Deferred deletion is delivered by hand, since processing events from within a test does
        // not do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watch.isNull();
    }));
    EXPECT_FALSE(listTitle->isConcealed());
    EXPECT_FALSE(pageTitle->isConcealed());
}

TEST_F(HeroFlightTest, NothingFliesUnderReducedMotionOrWithoutAMatchingTag)
{
    {
        test::ReducedMotion reduced(true);
        EXPECT_EQ(HeroFlight::start(lower, upper, true, 200ms), 0);
    }
    // With motion back to normal, the 0 below can come only from the tags: deal:9 is not in the
    // lower widget.
    test::ReducedMotion normal(false);
    auto *stranger = new QWidget(&window);
    new HeroTitle(QStringLiteral("deal:9"), QStringLiteral("x"), TextRole::titleMedium, 1,
                  stranger);
    EXPECT_EQ(HeroFlight::start(lower, stranger, true, 200ms), 0);
}

} // namespace
} // namespace tavrik
