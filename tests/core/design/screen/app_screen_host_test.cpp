/*
 * Checks that a screen host keeps the scroll position when its content is replaced, and that the
 * wheel works beside the column too. Each test starts from a shown page whose column is far taller
 * than the window, so there is a range to scroll.
 */
#include "core/design/layout/vertical_scroll.h"
#include "core/design/screen/app_screen_host.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tavrik {
namespace {

using test::drainEvents;

// A page as the settings and profile screens build it: a tall column in the readable width.
class ScreenHostTest : public test::ThemedTest
{
protected:
    // Declared before the host, which holds its address, so the page is also destroyed after it.
    QWidget page;
    AppScreenHost host{&page};

    AppScreen::Content tallPage()
    {
        auto *column = new QWidget;
        column->setMinimumHeight(3000);
        AppScreen::Content content;
        content.title = QStringLiteral("Settings");
        content.body = verticalScroll(column);
        return content;
    }

    // Looked up on each call, because every show brings a new scroll area with its own bar.
    QScrollBar *bar() const { return scrollAreaIn(host.screen())->verticalScrollBar(); }

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        page.resize(1200, 700);
        host.show(tallPage());
        page.show();
        drainEvents();
    }
};

TEST_F(ScreenHostTest, ARebuiltScreenStaysWhereTheUserWas)
{
    bar()->setValue(900);
    host.show(tallPage()); // as a new theme or language rebuilds it
    drainEvents();
    EXPECT_EQ(bar()->value(), 900);
}

TEST_F(ScreenHostTest, TheWheelOverTheMarginsBesideTheColumnScrollsThePage)
{
    ASSERT_GT(bar()->maximum(), 0);
    const QPoint margin(20, 400); // left of the 720 px column
    QWidget *under = page.childAt(margin);
    ASSERT_NE(under, nullptr);
    // Inside the scroll area the wheel would scroll without the host's help, and the test would
    // prove nothing.
    ASSERT_FALSE(scrollAreaIn(host.screen())->isAncestorOf(under));
    QWheelEvent wheel(QPointF(under->mapFrom(&page, margin)), QPointF(page.mapToGlobal(margin)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(under, &wheel);
    EXPECT_GT(bar()->value(), 0);
}

} // namespace
} // namespace tavrik
