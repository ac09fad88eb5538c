/*
 * Swallows repeated presses for a short time by two means: a small invisible child widget catches
 * the mouse at one spot, and an event filter on the focused widget catches the press keys. The
 * filter follows the focus within the window. A timer ends both, and each press taken restarts it.
 */
#include "core/design/overlays/closing_hold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

namespace tavrik {

namespace {

bool isPressKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_Space:
        // Enter on the number pad carries KeypadModifier, so that one is disregarded; with Ctrl,
        // Shift or another modifier the key passes.
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    default:
        return false;
    }
}

} // namespace

ClosingHold::ClosingHold(QWidget *window, std::optional<QPoint> spot, SteadyClock::Duration left)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("closingHold"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // Only the spot of the press is held: a click anywhere else is a click of its own.
    if (spot) {
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        // A square centred on the press: a distance of 5 gives 11 by 11 pixels. Without a spot the
        // widget is never shown and holds only keys.
        setGeometry(QRect(window->mapFromGlobal(*spot) - QPoint(distance, distance),
                          QSize(2 * distance + 1, 2 * distance + 1)));
        raise();
        show();
    }
    // The keys of whatever has the focus, wherever the answer moved it.
    holdKeysOf(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { holdKeysOf(now); });
    holdFor(left);
}

ClosingHold::~ClosingHold()
{
    // The filtered widget may have been deleted first; the QPointer is then null.
    if (m_keysOf)
        m_keysOf->removeEventFilter(this);
}

void ClosingHold::endAllOver(QWidget *window)
{
    if (!window)
        return;
    for (ClosingHold *hold : window->findChildren<ClosingHold *>(Qt::FindDirectChildrenOnly))
        hold->end();
}

void ClosingHold::holdKeysOf(QWidget *focused)
{
    if (m_keysOf)
        m_keysOf->removeEventFilter(this);
    // Focus in another window, such as a dialog, is not filtered, and null just removes the
    // filter.
    m_keysOf = focused && focused->window() == m_window ? focused : nullptr;
    if (m_keysOf)
        m_keysOf->installEventFilter(this);
}

void ClosingHold::holdFor(SteadyClock::Duration left)
{
    // Replaces any earlier timer; the extra tick puts the end just past the interval.
    m_timer = SteadyClock::after(left + SteadyClock::Duration(1), [this] { end(); });
}

void ClosingHold::takePress()
{
    // The interval counts on from the press taken: a triple click is one.
    holdFor(SteadyClock::doubleClickInterval());
}

void ClosingHold::end()
{
    // The timer and endAllOver() may both get here before the deferred deletion happens.
    if (m_ended)
        return;
    m_ended = true;
    m_timer.reset();
    holdKeysOf(nullptr);
    hide();
    deleteLater();
}

bool ClosingHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_keysOf || m_ended)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isPressKey(key))
        return false;
    // A repeat from a key held down is swallowed but does not extend the time, otherwise holding
    // the key would keep this alive. Releases are swallowed likewise.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        takePress();
    return true;
}

void ClosingHold::mousePressEvent(QMouseEvent *event)
{
    takePress();
    // Accepted, so the press does not travel on to the parent window.
    event->accept();
}

// Qt reports the second press of a double click as this event instead of a plain press, so it
// needs the same handling.
void ClosingHold::mouseDoubleClickEvent(QMouseEvent *event)
{
    takePress();
    event->accept();
}

void ClosingHold::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace tavrik
