#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace tavrik::test {

// A window asks for its next frame on a timer of a few milliseconds.
constexpr int frameMs = 20;

// What the window's backing store holds of `widget` now, stale pixels included. Offscreen, the
// screen's grab reads the window's backing store.
inline QImage storedPixels(QWidget &widget)
{
    QWidget *window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window shows of `widget` now: the pixels its backing store holds once a frame's
// time has passed (the updates asked for drawn, whatever runs first run too).
inline QImage shownPixels(QWidget &widget)
{
    QTest::qWait(frameMs);
    return storedPixels(widget);
}

// Paints what was asked for into the window's backing store now, as the window's next frame
// would, with no turn of the event loop.
inline void drawNextFrame(QWidget &widget)
{
    QEvent frame(QEvent::UpdateRequest);
    QApplication::sendEvent(widget.window(), &frame);
}

// The widget drawn afresh, through its window as the backing store draws it, into a picture of
// its own: the window's state of painting is left as it was.
inline QImage wholeRepaint(QWidget &widget)
{
    QWidget *window = widget.window();
    return window->grab(QRect(widget.mapTo(window, QPoint(0, 0)), widget.size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the pixels `shown` of `widget` are what a whole repaint of it shows: no stale, shifted
// or half-drawn pixels left over from the scrolls and updates before.
inline testing::AssertionResult holdsWhatAWholeRepaintShows(QWidget &widget, const QImage &shown)
{
    const QImage whole = wholeRepaint(widget);
    if (shown.isNull() || shown.size() != whole.size())
        return testing::AssertionFailure() << "nothing shown to compare";
    int first = -1;
    int last = -1;
    for (int y = 0; y < shown.height(); ++y) {
        if (std::memcmp(shown.constScanLine(y), whole.constScanLine(y),
                        size_t(shown.bytesPerLine())) != 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    if (first < 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the shown pixels differ from a whole repaint in lines "
                                       << first << "–" << last << " of " << shown.height();
}

// Whether what the window shows of `widget` is what a whole repaint of it shows.
inline testing::AssertionResult showsWhatAWholeRepaintShows(QWidget &widget)
{
    return holdsWhatAWholeRepaintShows(widget, shownPixels(widget));
}

// Whether the window's backing store holds now, with no frame waited for, what a whole repaint
// of `widget` shows.
inline testing::AssertionResult storesWhatAWholeRepaintShows(QWidget &widget)
{
    return holdsWhatAWholeRepaintShows(widget, storedPixels(widget));
}

// What the window shows in `area` of `widget` (in its coordinates) with the widget hidden: what
// lies behind it there.
inline QImage pixelsBehind(QWidget &widget, const QRect &area)
{
    QWidget *window = widget.window();
    widget.hide();
    const QImage behind = window->grab(QRect(widget.mapTo(window, area.topLeft()), area.size()))
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    widget.show();
    return behind;
}

// Whether the pixels of two pictures of the same place are the same; `origin` is where they
// start in the widget's coordinates, for the failure's message.
inline testing::AssertionResult samePixels(const QImage &shown, const QImage &expected,
                                           QPoint origin = {})
{
    if (shown.isNull() || shown.size() != expected.size())
        return testing::AssertionFailure() << "nothing shown to compare";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure()
                       << "at " << origin.x() + x << "," << origin.y() + y << " it shows "
                       << QColor(shown.pixel(x, y)).name().toStdString() << ", not "
                       << QColor(expected.pixel(x, y)).name().toStdString();
    return testing::AssertionSuccess();
}

// Whether `widget` looks in `area` (in its own coordinates) as what lies behind it.
inline testing::AssertionResult looksAsWhatIsBehind(QWidget &widget, const QRect &area)
{
    QWidget *window = widget.window();
    const QImage shown = window->grab(QRect(widget.mapTo(window, area.topLeft()), area.size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return samePixels(shown, pixelsBehind(widget, area), area.topLeft());
}

// Whether what lies behind `widget` is all of one colour: the widget filling itself with it
// looks as if it let what is behind it show through.
inline testing::AssertionResult standsOnPlain(QWidget &widget, const QColor &color)
{
    const QImage behind = pixelsBehind(widget, widget.rect());
    for (int y = 0; y < behind.height(); ++y)
        for (int x = 0; x < behind.width(); ++x)
            if (behind.pixel(x, y) != color.rgb())
                return testing::AssertionFailure()
                       << "behind it at " << x << "," << y << " lies "
                       << QColor(behind.pixel(x, y)).name().toStdString() << ", not its fill "
                       << color.name().toStdString();
    return testing::AssertionSuccess();
}

// The region of a widget's paint events, summed while it watches.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget &widget)
        : m_widget(widget)
    {
        widget.installEventFilter(this);
    }
    ~PaintedRegion() override { m_widget.removeEventFilter(this); }

    QRegion region;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget &m_widget;
};

// Notches of a mouse wheel (negative: towards the end) over the widget, as the window system
// hands them to the widget under the pointer.
inline void wheelNotches(QWidget &widget, int notches, QPoint at = {})
{
    if (at.isNull())
        at = widget.rect().center();
    QWheelEvent event(QPointF(at), QPointF(widget.mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&widget, &event);
}

// Where a part of the scroll bar (its handle, the groove below it...) is drawn, in the bar's
// own coordinates, as the style lays it out now.
inline QRect scrollBarPart(const QScrollBar &bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// Scrolls each view shown in `window` that `scrolls` picks and that has somewhere to go, by the
// wheel a notch at a time towards the end and back, checking after each notch that what is shown
// is what a whole repaint shows. `name` tells in a failure which screen it was.
inline void
expectScrollsPaintWhatTheyHold(QWidget &window,
                               const std::function<bool(QAbstractScrollArea &)> &scrolls,
                               const QString &name, int notches = 1)
{
    for (QAbstractScrollArea *area : window.findChildren<QAbstractScrollArea *>()) {
        if (!area->isVisible() || area->verticalScrollBar()->maximum() <= 0 || !scrolls(*area))
            continue;
        QWidget &viewport = *area->viewport();
        for (const int direction : {-1, 1}) {
            for (int notch = 0; notch < notches; ++notch) {
                wheelNotches(viewport, direction);
                EXPECT_TRUE(showsWhatAWholeRepaintShows(viewport))
                    << name.toStdString() << ": " << area->metaObject()->className() << ", notch "
                    << notch + 1 << (direction < 0 ? " down" : " up");
            }
        }
    }
}

} // namespace tavrik::test
