#include "core/design/overlays/press_hold.h"

#include "core/design/controls/last_press.h"
#include "core/design/controls/press_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

namespace tavrik {

PressHold::PressHold(QWidget *window, std::optional<QPoint> spot)
    : QWidget(window)
    , m_window(window)
    , m_spotHeld(spot.has_value())
{
    setObjectName(QStringLiteral("pressHold"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // Only the spot of the press is held: a click anywhere else is a click of its own.
    if (spot) {
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        setGeometry(QRect(window->mapFromGlobal(*spot) - QPoint(distance, distance),
                          QSize(2 * distance + 1, 2 * distance + 1)));
        raise();
        show();
    }
    // The keys of whatever has the focus, wherever the press or its answer moved it.
    holdKeysOf(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { holdKeysOf(now); });
    holdFor(SteadyClock::doubleClickInterval());
}

PressHold::~PressHold()
{
    if (m_keysOf)
        m_keysOf->removeEventFilter(this);
}

void PressHold::holdRestOfPress(QWidget *window)
{
    if (!window)
        return;
    if (isHoldingOver(window)) {
        raiseAllOver(window);
        return;
    }
    if (const std::optional<LastPress::Press> press = LastPress::recent())
        new PressHold(window, press->spot);
}

bool PressHold::isHoldingOver(const QWidget *window)
{
    if (!window)
        return false;
    const QList<PressHold *> holds = window->findChildren<PressHold *>(Qt::FindDirectChildrenOnly);
    return std::any_of(holds.cbegin(), holds.cend(),
                       [](const PressHold *hold) { return !hold->m_ended; });
}

void PressHold::raiseAllOver(QWidget *window)
{
    if (!window)
        return;
    for (PressHold *hold : window->findChildren<PressHold *>(Qt::FindDirectChildrenOnly))
        if (!hold->m_ended && hold->m_spotHeld)
            hold->raise();
}

void PressHold::holdKeysOf(QWidget *focused)
{
    if (m_keysOf)
        m_keysOf->removeEventFilter(this);
    m_keysOf = focused && focused->window() == m_window ? focused : nullptr;
    if (m_keysOf)
        m_keysOf->installEventFilter(this);
}

void PressHold::holdFor(SteadyClock::Duration left)
{
    // One past the interval's end: a press exactly at its end would still be part of it.
    m_timer = SteadyClock::after(left + SteadyClock::Duration(1), [this] { end(); });
}

void PressHold::takePress()
{
    // The interval counts on from the press taken: a triple click is one.
    holdFor(SteadyClock::doubleClickInterval());
}

void PressHold::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer.reset();
    holdKeysOf(nullptr);
    hide();
    deleteLater();
}

bool PressHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_keysOf || m_ended)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isPressKey(key, nullptr)) {
        // Another key (Tab, a letter) is the user going on: the press is over, and a press key
        // after it is meant.
        if (event->type() == QEvent::KeyPress && !isModifierKey(key))
            end();
        return false;
    }
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        takePress();
    return true;
}

void PressHold::mousePressEvent(QMouseEvent *event)
{
    takePress();
    event->accept();
}

void PressHold::mouseDoubleClickEvent(QMouseEvent *event)
{
    takePress();
    event->accept();
}

void PressHold::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace tavrik
