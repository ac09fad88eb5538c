#include "app/first_paint_watch.h"

#include "core/async/first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>

namespace tavrik {

namespace {
using namespace std::chrono_literals;
// Far beyond a first paint on any computer, short enough not to be noticed as a wait.
constexpr auto latestPass = 1s;
} // namespace

FirstPaintWatch::FirstPaintWatch(QWidget *window, std::shared_ptr<FirstFrame> frame)
    : QObject(window)
    , m_window(window)
    , m_frame(std::move(frame))
{
    // Every widget of the window is painted with an event of its own, the window itself perhaps
    // not at all (its pages cover it): the application's filter sees them all.
    qApp->installEventFilter(this);
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, &FirstPaintWatch::pass);
    m_latest.start(latestPass);
}

bool FirstPaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        qApp->removeEventFilter(this);
        // The paint goes on through the window's other widgets: passed once it has ended.
        QTimer::singleShot(0, this, &FirstPaintWatch::pass);
    }
    return false;
}

void FirstPaintWatch::pass()
{
    qApp->removeEventFilter(this);
    m_latest.stop();
    m_frame->pass();
}

} // namespace tavrik
