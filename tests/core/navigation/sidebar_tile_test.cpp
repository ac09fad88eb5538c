#include "core/navigation/sidebar_tile.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class SidebarTileTest : public ThemedTest
{
protected:
    QWidget window;
    SidebarTile *tile = new SidebarTile(0xE871, 0.12, &window);

    void SetUp() override
    {
        ThemedTest::SetUp();
        tile->setLabel(QStringLiteral("Home"));
        tile->resize(264, 44);
        window.resize(264, 44);
        window.move(300, 300); // away from the pointer: no hover tint
        window.show();
        tile->setSelected(false); // the first state is simply there
        drainEvents();
    }
    // The fill's opacity, read beside the label where only the fill is drawn.
    int fillAlpha() { return renderTransparent(*tile).pixelColor(tile->width() - 6, 6).alpha(); }
};

} // namespace

TEST_F(SidebarTileTest, TheFillBlendsOver200MsEvenWithAnimationsOff)
{
    const ReducedMotion reduced(true);
    const int full = qRound(0.12 * 255);
    QElapsedTimer clock;
    clock.start();
    tile->setSelected(true);
    EXPECT_LT(fillAlpha(), full) << "the fill does not arrive at once";
    ASSERT_TRUE(waitUntil([&] { return fillAlpha() == full; }));
    EXPECT_GE(clock.elapsed(), 150);
}
