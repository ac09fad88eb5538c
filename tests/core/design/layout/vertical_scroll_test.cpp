#include "core/design/layout/vertical_scroll.h"

#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// A page made anew grows back to the place the user had over as many turns as its layout takes:
// on a busy computer that is well past a few hundred milliseconds, and the place must still be
// kept. Anything else that moves the bar meanwhile ends the hold.
TEST(HoldScrollValue, KeepsThePlaceHoweverLongTheLayoutTakesUntilTheBarIsMovedElsewhere)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    holdScrollValue(&bar, 826);
    EXPECT_EQ(bar.value(), 100) << "as far as the content goes so far";
    EXPECT_EQ(scrollPlace(&bar), 826) << "a page made anew again meanwhile keeps the place";

    QTest::qWait(400); // a slow layout: the place comes long after the page was made
    bar.setRange(0, 500);
    EXPECT_EQ(bar.value(), 500);
    bar.setRange(0, 1400);
    EXPECT_EQ(bar.value(), 826);
    bar.setRange(0, 2000);
    EXPECT_EQ(bar.value(), 826) << "reached: later growth is the content's own";
    bar.setValue(300);
    EXPECT_EQ(scrollPlace(&bar), 300);

    QScrollBar moved(Qt::Vertical);
    moved.setRange(0, 100);
    holdScrollValue(&moved, 826);
    moved.setValue(40); // the focus brings a control into view, the user scrolls
    moved.setRange(0, 1400);
    EXPECT_EQ(moved.value(), 40);
}

struct CoveredCase
{
    const char *name;
    int button;       // of 30, from the top
    bool scrolledEnd; // the page at its end, else the button at the bottom of the view
};

void PrintTo(const CoveredCase &c, std::ostream *os)
{
    *os << c.name;
}

class MessageOverAPage : public ::testing::TestWithParam<CoveredCase>
{
};

// A message comes up over the bottom of the window where the focused control stands, mid-page
// or at the page's very end: the page ends above the message while it shows, the control in
// view above it; once the message has gone, the page has its whole height again.
TEST_P(MessageOverAPage, LeavesTheFocusedControlInViewAboveIt)
{
    using namespace std::chrono_literals;
    const CoveredCase &c = GetParam();
    AppFeedback::setDisplayTime(300ms);
    QWidget window;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QList<QPushButton *> buttons;
    for (int i = 0; i < 30; ++i)
        column->addWidget(buttons.emplace_back(new QPushButton(QString::number(i))));
    QScrollArea *area = verticalScroll(page);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    window.resize(400, 300);
    window.show();
    test::drainEvents();
    QPushButton *focused = buttons.at(c.button);
    focused->setFocus(Qt::TabFocusReason);
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(c.scrolledEnd ? bar->maximum()
                                : focused->mapTo(page, QPoint(0, focused->height())).y() -
                                      area->viewport()->height() + 4);
    test::drainEvents();
    const auto inWindow = [&window](const QWidget *widget) {
        return QRect(widget->mapTo(&window, QPoint()), widget->size());
    };

    AppFeedback::showDone(focused, QStringLiteral("Saved."));
    test::drainEvents();
    MessageBar *message = AppFeedback::current(&window);
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(inWindow(focused).intersects(message->geometry()));
    EXPECT_TRUE(inWindow(area->viewport()).contains(inWindow(focused)));
    EXPECT_FALSE(inWindow(area->viewport()).intersects(message->geometry()));

    ASSERT_TRUE(test::waitUntil([&] { return !AppFeedback::current(&window); }));
    EXPECT_EQ(area->viewport()->height(), area->height());
    AppFeedback::setDisplayTime(4000ms);
}

INSTANTIATE_TEST_SUITE_P(Places, MessageOverAPage,
                         ::testing::Values(CoveredCase{"MidPage", 14, false},
                                           CoveredCase{"AtTheEnd", 29, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrik
