#include "core/design/overlays/press_hold.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace tavrik {

struct PressHold::Held
{
    QPointer<PressHold> owner;
    // Where the pointer pressed, in that window (a popup's press counts in the window under it).
    QPointer<QWidget> window;
    std::optional<QPoint> spot;
    // Where Enter or Space went: the pressed control, and where the focus waits meanwhile.
    QList<QPointer<QWidget>> keyPlaces;
    // Held for as long as the action runs.
    QList<QPointer<QWidget>> controls;
    QElapsedTimer lastPress;
    bool underWay = true;
    // Held anew when rows moved under its place: it holds once more, never again.
    bool afterMove = false;
};

namespace {

qint64 pressInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool liesWithin(const QWidget *inside, const QWidget *widget)
{
    return inside && widget && (inside == widget || widget->isAncestorOf(inside));
}

// The window a press counts in: a menu's popup stands over the window it was opened from, and
// a second click there after the menu closed lands in that window.
QWidget *pressWindowOf(QWidget *widget)
{
    QWidget *window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Enter and Space press what has the focus; Space in a field types a blank.
bool isPressKey(const QKeyEvent *key, const QWidget *widget)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    case Qt::Key_Space:
        return !widget->testAttribute(Qt::WA_InputMethodEnabled);
    default:
        return false;
    }
}

} // namespace

// Sees every press of the application before the control under it does: notes the last one,
// and takes away the presses that are part of a held one.
class PressWatch : public QObject
{
public:
    using Held = PressHold::Held;

    static PressWatch &instance()
    {
        static QPointer<PressWatch> watch;
        if (!watch) {
            watch = new PressWatch(qApp);
            qApp->installEventFilter(watch);
        }
        return *watch;
    }

    bool pressedLately() const
    {
        return m_last.touched.isValid() && m_last.touched.elapsed() < pressInterval();
    }
    QWidget *lastPressed() const { return pressedLately() ? m_last.receiver.data() : nullptr; }

    // A hold of the user's last press (when that was within the interval), with `controls`.
    void add(const std::shared_ptr<Held> &held, const QList<QWidget *> &controls)
    {
        for (QWidget *control : controls)
            held->controls.append(control);
        if (pressedLately()) {
            // From the click: a press held down a while acts at its release.
            held->lastPress = m_last.touched;
            if (m_last.spot) {
                held->window = m_last.window;
                held->spot = m_last.spot;
            } else {
                held->keyPlaces = {m_last.receiver, QApplication::focusWidget()};
            }
        } else {
            held->lastPress.start();
        }
        m_holds.push_back(held);
        schedule();
    }

    bool holdsIn(const QWidget *area) const
    {
        return std::any_of(m_holds.cbegin(), m_holds.cend(), [area](const auto &held) {
            return isRecent(*held) && placedIn(*held, area);
        });
    }

    void waitFor(const QWidget *area, QObject *context, std::function<void()> redraw)
    {
        m_waiting.removeIf(
            [context](const Waiting &waiting) { return waiting.context == context; });
        m_waiting.append({const_cast<QWidget *>(area), context, std::move(redraw)});
        schedule();
    }

    // Lets go of what has passed: holds whose action has ended and whose interval is over
    // (their owners are told), and views waiting on a place no longer held.
    void settle()
    {
        QList<QPointer<PressHold>> released;
        std::vector<std::shared_ptr<Held>> passed;
        std::erase_if(m_holds, [&](const std::shared_ptr<Held> &held) {
            if (isRecent(*held))
                return false;
            passed.push_back(held);
            if (isRunning(*held))
                return false;
            if (held->owner)
                released.append(held->owner);
            return true;
        });
        QList<Waiting> free;
        m_waiting.removeIf([this, &free](const Waiting &waiting) {
            if (!waiting.context)
                return true;
            if (waiting.area && holdsIn(waiting.area))
                return false;
            free.append(waiting);
            return true;
        });
        // The rows a view moves now come to stand under the pointer that pressed just before:
        // a press there within the interval after they moved (a double click slower than the
        // platform's) was not aimed at them.
        for (const Waiting &waiting : std::as_const(free))
            for (const std::shared_ptr<Held> &held : passed)
                if (waiting.area && !held->afterMove && justPassed(*held) &&
                    placedIn(*held, waiting.area))
                    holdAgain(*held);
        schedule();
        for (const QPointer<PressHold> &owner : std::as_const(released))
            if (owner)
                Q_EMIT owner->released();
        for (const Waiting &waiting : std::as_const(free))
            if (waiting.context)
                waiting.redraw();
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return object->isWidgetType() &&
                   mouse(static_cast<QWidget *>(object), static_cast<QMouseEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return object->isWidgetType() &&
                   key(static_cast<QWidget *>(object), static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    struct Press
    {
        QPointer<QWidget> receiver;
        QPointer<QWidget> window;
        std::optional<QPoint> spot;
        QElapsedTimer touched; // the press, or its release: the click that runs now
    };
    struct Waiting
    {
        QPointer<QWidget> area;
        QPointer<QObject> context;
        std::function<void()> redraw;
    };

    explicit PressWatch(QObject *parent)
        : QObject(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { settle(); });
    }

    static bool isRecent(const Held &held)
    {
        return held.lastPress.isValid() && held.lastPress.elapsed() < pressInterval();
    }
    static bool isRunning(const Held &held) { return held.underWay && held.owner; }

    // Its interval has passed, not long ago: the view held its rows for it.
    static bool justPassed(const Held &held)
    {
        return held.lastPress.isValid() && held.lastPress.elapsed() < 2 * pressInterval();
    }

    // Whether the hold's place lies inside the area shown.
    static bool placedIn(const Held &held, const QWidget *area)
    {
        if (!area || !area->isVisible())
            return false;
        const QRect shown(area->mapToGlobal(QPoint(0, 0)), area->size());
        if (held.spot && held.window == area->window() && shown.contains(*held.spot))
            return true;
        return std::any_of(
            held.keyPlaces.cbegin(), held.keyPlaces.cend(),
            [area](const QPointer<QWidget> &place) { return liesWithin(place, area); });
    }

    void holdAgain(const Held &held)
    {
        auto again = std::make_shared<Held>();
        again->window = held.window;
        again->spot = held.spot;
        again->keyPlaces = held.keyPlaces;
        again->underWay = false;
        again->afterMove = true;
        again->lastPress.start();
        m_holds.push_back(again);
    }

    bool mouse(QWidget *widget, QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (std::exchange(m_eatingRelease, false))
                return true;
            if (m_last.receiver == widget)
                m_last.touched.start();
            return false;
        }
        const QPoint spot = event->globalPosition().toPoint();
        QWidget *window = pressWindowOf(widget);
        if (takes(widget, window, spot)) {
            m_eatingRelease = true;
            return true;
        }
        m_last = {widget, window, spot, {}};
        m_last.touched.start();
        return false;
    }

    bool key(QWidget *widget, QKeyEvent *event)
    {
        if (!isPressKey(event, widget))
            return false;
        if (event->key() == m_eatingKey) {
            // Its repeats and its release go with it.
            if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
                m_eatingKey = 0;
            return true;
        }
        // A key goes to the focus first, then up to its parents: only that first delivery counts.
        if (event->isAutoRepeat() || widget != QApplication::focusWidget())
            return false;
        if (event->type() == QEvent::KeyRelease) {
            if (m_last.receiver == widget)
                m_last.touched.start();
            return false;
        }
        if (takes(widget, pressWindowOf(widget), std::nullopt)) {
            m_eatingKey = event->key();
            return true;
        }
        m_last = {widget, pressWindowOf(widget), std::nullopt, {}};
        m_last.touched.start();
        return false;
    }

    // Whether the press is part of a held one; each hold it is part of counts on from it.
    bool takes(QWidget *widget, QWidget *window, std::optional<QPoint> spot)
    {
        bool taken = false;
        for (const std::shared_ptr<Held> &held : m_holds) {
            if (!isPartOf(*held, widget, window, spot))
                continue;
            held->lastPress.start();
            if (spot) {
                held->window = window;
                held->spot = spot;
            }
            taken = true;
        }
        if (taken)
            schedule();
        return taken;
    }

    static bool isPartOf(const Held &held, QWidget *widget, QWidget *window,
                         std::optional<QPoint> spot)
    {
        const bool recent = isRecent(held);
        if (!recent && !isRunning(held))
            return false;
        if (recent && spot && held.spot && held.window && held.window == window) {
            const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
            if (std::abs(spot->x() - held.spot->x()) <= distance &&
                std::abs(spot->y() - held.spot->y()) <= distance)
                return true;
        }
        if (recent && !spot &&
            std::any_of(held.keyPlaces.cbegin(), held.keyPlaces.cend(),
                        [widget](const QPointer<QWidget> &place) { return place == widget; }))
            return true;
        // A held control takes no press while it is held: one on it, or on a part of it that
        // is disabled (which would hand the press on to the card or row under it).
        return std::any_of(held.controls.cbegin(), held.controls.cend(),
                           [widget](const QPointer<QWidget> &control) {
                               return liesWithin(widget, control) &&
                                      (widget == control || !widget->isEnabled());
                           });
    }

    void schedule()
    {
        qint64 next = -1;
        for (const std::shared_ptr<Held> &held : m_holds)
            if (isRecent(*held)) {
                const qint64 left = pressInterval() - held->lastPress.elapsed();
                next = next < 0 ? left : std::min(next, left);
            }
        if (next >= 0)
            m_timer.start(int(next) + 1);
        else if (!m_waiting.isEmpty())
            m_timer.start(0); // nothing holds them any more
        else
            m_timer.stop();
    }

    Press m_last;
    std::vector<std::shared_ptr<Held>> m_holds;
    QList<Waiting> m_waiting;
    QTimer m_timer;
    bool m_eatingRelease = false;
    int m_eatingKey = 0;
};

PressHold::PressHold(QObject *parent)
    : QObject(parent)
{
    // Watching from the start: the press that will start the first action must be seen.
    PressWatch::instance();
}

PressHold::~PressHold()
{
    // Its place stays held until the interval has passed: the second click of the press that
    // closed a dialog does not go to the page.
    if (m_held) {
        m_held->owner = nullptr;
        m_held->underWay = false;
    }
}

void PressHold::begin(const QList<QWidget *> &controls)
{
    if (m_held) {
        m_held->owner = nullptr;
        m_held->underWay = false;
    }
    m_held = std::make_shared<Held>();
    m_held->owner = this;
    PressWatch::instance().add(m_held, controls);
}

void PressHold::end()
{
    if (!m_held || !m_held->underWay)
        return;
    m_held->underWay = false;
    PressWatch::instance().settle();
}

bool PressHold::isHolding() const
{
    return m_held && (m_held->underWay || (m_held->lastPress.isValid() &&
                                           m_held->lastPress.elapsed() < pressInterval()));
}

QWidget *PressHold::lastPressed()
{
    return PressWatch::instance().lastPressed();
}

void PressHold::holdLastPress()
{
    PressWatch &watch = PressWatch::instance();
    if (!watch.pressedLately())
        return;
    auto held = std::make_shared<Held>();
    held->underWay = false;
    watch.add(held, {});
}

bool PressHold::holdsRedraw(const QWidget *area, QObject *context, std::function<void()> redraw)
{
    PressWatch &watch = PressWatch::instance();
    if (!watch.holdsIn(area))
        return false;
    watch.waitFor(area, context, std::move(redraw));
    return true;
}

} // namespace tavrik
