#include "core/design/overlays/press_hold.h"

#include "core/design/overlays/modal_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrik {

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
// the second click of a double click on its item lands in that window once the menu has closed.
QWidget *pressWindowOf(QWidget *widget)
{
    QWidget *window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Whether the widget lies in a dialog open now: a question asked after an answer takes its own
// keys.
bool isInOpenDialog(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *dialog = qobject_cast<const ModalPanel *>(w))
            return dialog->isOpen();
    return false;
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

// A press: the pointer's (its spot on screen, in its window) or a key's (no spot).
struct Press
{
    QPointer<QWidget> receiver;
    QPointer<QWidget> window;
    std::optional<QPoint> spot;
};

} // namespace

struct PressHold::Held
{
    QPointer<PressHold> owner; // told when the hold is released
    bool underWay = true;      // while the action runs
    // Where the press was: the pointer's spot in its window, or where Enter or Space went and
    // where the focus waits meanwhile.
    QPointer<QWidget> window;
    std::optional<QPoint> spot;
    QList<QPointer<QWidget>> keyPlaces;
    bool anyKeyPlace = false; // a key pressed anywhere in the window is part of it
    QElapsedTimer lastPress;

    // A press now may still be part of it.
    bool isRecent() const { return lastPress.isValid() && lastPress.elapsed() < pressInterval(); }
    bool isRunning() const { return underWay && owner; }

    bool isPartOf(const Press &press) const
    {
        if (!isRecent())
            return false;
        if (!press.spot)
            return anyKeyPlace ? window && press.window == window && !isInOpenDialog(press.receiver)
                               : keyPlaces.contains(press.receiver);
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        return spot && window && window == press.window &&
               std::abs(press.spot->x() - spot->x()) <= distance &&
               std::abs(press.spot->y() - spot->y()) <= distance;
    }

    // Whether its place lies in the area shown.
    bool isPlacedIn(const QWidget *area) const
    {
        if (!area || !area->isVisible())
            return false;
        const QRect shown(area->mapToGlobal(QPoint(0, 0)), area->size());
        if (spot && window == area->window() && shown.contains(*spot))
            return true;
        return std::any_of(
            keyPlaces.cbegin(), keyPlaces.cend(),
            [area](const QPointer<QWidget> &place) { return liesWithin(place, area); });
    }
};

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

    QWidget *lastPressed() const
    {
        return m_pressed.isValid() && m_pressed.elapsed() < pressInterval() ? m_last.receiver.data()
                                                                            : nullptr;
    }

    void add(const std::shared_ptr<Held> &held, const QList<QWidget *> &controls)
    {
        QWidget *pressed = lastPressed();
        const bool madeIt =
            pressed && (controls.isEmpty() ||
                        std::any_of(controls.cbegin(), controls.cend(),
                                    [pressed](QWidget *c) { return liesWithin(pressed, c); }));
        if (madeIt) {
            held->lastPress = m_pressed;
            held->window = m_last.window;
            held->spot = m_last.spot;
            // The focus may have moved out of a control made busy: Enter there is held too.
            if (!m_last.spot)
                held->keyPlaces = {m_last.receiver, QApplication::focusWidget()};
        } else {
            held->lastPress.start();
        }
        m_holds.push_back(held);
        schedule();
    }

    // The last press, a key's within `area`, holds Enter and Space anywhere in its window.
    void holdKeyFrom(const QWidget *area)
    {
        if (!lastPressed() || m_last.spot || !liesWithin(m_last.receiver, area))
            return;
        auto held = std::make_shared<Held>();
        held->underWay = false;
        held->lastPress = m_pressed;
        held->window = m_last.window;
        held->anyKeyPlace = true;
        m_holds.push_back(held);
        schedule();
    }

    bool holdsIn(const QWidget *area) const
    {
        return std::any_of(m_holds.cbegin(), m_holds.cend(), [area](const auto &held) {
            return held->isRecent() && held->isPlacedIn(area);
        });
    }

    void waitFor(const QWidget *area, QObject *context, std::function<void()> redraw)
    {
        m_waiting.removeIf(
            [context](const Waiting &waiting) { return waiting.context == context; });
        m_waiting.append({const_cast<QWidget *>(area), context, std::move(redraw)});
        schedule();
    }

    // Lets go of what has passed: holds whose action has ended and whose interval is over (their
    // owners are told), and views waiting on a place no longer held.
    void settle()
    {
        QList<QPointer<PressHold>> released;
        std::erase_if(m_holds, [&released](const std::shared_ptr<Held> &held) {
            if (held->isRecent() || held->isRunning())
                return false;
            if (held->owner)
                released.append(held->owner);
            return true;
        });
        QList<Waiting> free;
        m_waiting.removeIf([this, &free](const Waiting &waiting) {
            if (waiting.context && waiting.area && holdsIn(waiting.area))
                return false;
            free.append(waiting);
            return true;
        });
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
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return mouse(widget, static_cast<QMouseEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(widget, static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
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

    bool mouse(QWidget *widget, QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            return std::exchange(m_eatingRelease, false);
        // A press not taken by a control goes on to its parents: only its first delivery counts.
        const auto seen =
            std::make_tuple(event->type(), event->timestamp(), event->globalPosition().toPoint());
        if (std::exchange(m_seen, seen) == seen)
            return false;
        const Press press{widget, pressWindowOf(widget), event->globalPosition().toPoint()};
        if (takes(press)) {
            // The release of a press taken goes with it (a double click's second press was
            // already let through as a press when its double click comes).
            if (event->type() == QEvent::MouseButtonPress)
                m_eatingRelease = true;
            return true;
        }
        note(press);
        return false;
    }

    bool key(QWidget *widget, QKeyEvent *event)
    {
        if (m_eatingKey != 0 && event->key() == m_eatingKey) {
            // Its repeats and its release go with it, wherever the focus has gone meanwhile.
            if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
                m_eatingKey = 0;
            return true;
        }
        if (!isPressKey(event, widget) && !(event->key() == Qt::Key_Space && holdsAnyKeyIn(widget)))
            return false;
        // A key goes to the focus first, then up to its parents: only that first delivery counts.
        if (event->type() == QEvent::KeyRelease || event->isAutoRepeat() ||
            widget != QApplication::focusWidget())
            return false;
        const Press press{widget, pressWindowOf(widget), std::nullopt};
        if (takes(press)) {
            m_eatingKey = event->key();
            return true;
        }
        note(press);
        return false;
    }

    // Whether a hold takes the keys pressed anywhere in the widget's window.
    bool holdsAnyKeyIn(QWidget *widget) const
    {
        if (isInOpenDialog(widget))
            return false;
        QWidget *window = pressWindowOf(widget);
        return std::any_of(m_holds.cbegin(), m_holds.cend(), [window](const auto &held) {
            return held->anyKeyPlace && held->isRecent() && held->window == window;
        });
    }

    void note(const Press &press)
    {
        m_last = press;
        m_pressed.start();
    }

    // Whether the press is part of a held one; each hold it is part of counts on from it, and
    // follows the pointer to where it pressed.
    bool takes(const Press &press)
    {
        bool taken = false;
        for (const std::shared_ptr<Held> &held : m_holds) {
            if (!held->isPartOf(press))
                continue;
            held->lastPress.start();
            if (press.spot) {
                held->window = press.window;
                held->spot = press.spot;
            }
            taken = true;
        }
        if (taken)
            schedule();
        return taken;
    }

    // Settles when the first of the recent holds passes; at once when views wait on none.
    void schedule()
    {
        qint64 next = -1;
        for (const std::shared_ptr<Held> &held : m_holds)
            if (held->isRecent()) {
                const qint64 left = pressInterval() - held->lastPress.elapsed();
                next = next < 0 ? left : std::min(next, left);
            }
        if (next >= 0)
            m_timer.start(int(next) + 1);
        else if (!m_waiting.isEmpty())
            m_timer.start(0);
        else
            m_timer.stop();
    }

    Press m_last;
    QElapsedTimer m_pressed;
    std::tuple<QEvent::Type, quint64, QPoint> m_seen{QEvent::None, 0, {}};
    std::vector<std::shared_ptr<Held>> m_holds;
    QList<Waiting> m_waiting;
    QTimer m_timer;
    bool m_eatingRelease = false;
    int m_eatingKey = 0;
};

// Watching from the start: the press that makes the first action must be seen.
static void watchPresses()
{
    PressWatch::instance();
}
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

PressHold::PressHold(QObject *parent)
    : QObject(parent)
{
}

PressHold::~PressHold()
{
    // Its place stays held until its interval has passed: the second click of the press that
    // closed a dialog does not go to the page.
    letGo();
}

void PressHold::letGo()
{
    if (!m_held)
        return;
    m_held->owner = nullptr;
    m_held->underWay = false;
}

void PressHold::begin(const QList<QWidget *> &controls)
{
    letGo();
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

QWidget *PressHold::lastPressed()
{
    return PressWatch::instance().lastPressed();
}

void PressHold::holdLastPress()
{
    PressWatch &watch = PressWatch::instance();
    if (!watch.lastPressed())
        return;
    auto held = std::make_shared<Held>();
    held->underWay = false;
    watch.add(held, {});
}

void PressHold::holdKeyFrom(const QWidget *area)
{
    PressWatch::instance().holdKeyFrom(area);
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
