#include "core/design/overlays/write_run.h"

#include "core/design/controls/busy_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/press_hold.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace tavrik {

WriteRun::WriteRun(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    m_holding.setSingleShot(true);
    m_holding.setTimerType(Qt::PreciseTimer);
    connect(&m_holding, &QTimer::timeout, this, [this] { setBusy(false); });
}

bool WriteRun::start(Write write)
{
    if (m_busy)
        return false;
    setBusy(true);
    execute(std::move(write));
    return true;
}

QCoro::Task<bool> WriteRun::run(Write write)
{
    if (m_busy)
        co_return false;
    setBusy(true);
    QCoro::Task<> running = execute(std::move(write));
    co_await std::move(running);
    co_return true;
}

QCoro::Task<> WriteRun::execute(Write write)
{
    const QPointer<WriteRun> self(this);
    // Noted at the press: the control and its page may be gone when a failure comes back, and
    // the user still has to learn that the write did not go through.
    const QPointer<QWidget> window(m_host ? m_host->window() : nullptr);
    PressHold hold;
    hold.press();
    std::exception_ptr failure;
    try {
        QCoro::Task<> writing = write();
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && window)
        AppFeedback::showFailure(window, failure);
    if (!self)
        co_return;
    // A second press of a double click (the mouse's or Enter's) is part of the first: the run
    // stays busy until the platform's double-click interval after the first has passed. Its own
    // timer ends that, so nothing waits on a run that goes meanwhile.
    if (const std::chrono::milliseconds left = hold.left(); left.count() > 0)
        self->m_holding.start(left);
    else
        self->setBusy(false);
}

void WriteRun::bind(QWidget *control, std::function<void(bool)> showBusy)
{
    if (m_busy)
        showBusy(true);
    // Controls made anew at every render bind again each time: the gone ones go now.
    m_bound.removeIf([](const Bound &bound) { return !bound.control; });
    m_bound.append({control, std::move(showBusy)});
}

void WriteRun::bind(BusyButton *button)
{
    bind(button, [button](bool busy) { button->setBusy(busy); });
}

bool WriteRun::holdsRedraw(QWidget *drawn, QObject *context, std::function<void()> redraw)
{
    if (!drawn)
        return false;
    bool held = false;
    for (WriteRun *run : drawn->findChildren<WriteRun *>()) {
        if (!run->isBusy())
            continue;
        held = true;
        // Another run still going when this one ends holds the redraw again.
        connect(
            run, &WriteRun::busyChanged, context,
            [redraw](bool busy) {
                if (!busy)
                    redraw();
            },
            Qt::SingleShotConnection);
    }
    return held;
}

void WriteRun::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_bound.removeIf([](const Bound &bound) { return !bound.control; });
    if (busy) {
        QWidget *focused = QApplication::focusWidget();
        m_focusOwner = nullptr;
        for (const Bound &bound : std::as_const(m_bound)) {
            if (focused && (bound.control == focused || bound.control->isAncestorOf(focused)))
                m_focusOwner = focused;
        }
        m_focusName = m_focusOwner ? m_focusOwner->objectName() : QString();
        parkFocus();
    }
    for (const Bound &bound : std::as_const(m_bound))
        bound.showBusy(busy);
    if (busy) {
        // A disabled control gives its focus to the next one in the chain, which may be another
        // record's action: remember where it went, to take it back at the end.
        m_focusTakenBy = m_focusOwner ? QApplication::focusWidget() : nullptr;
    } else {
        giveFocusBack();
    }
    Q_EMIT busyChanged(busy);
}

void WriteRun::parkFocus()
{
    if (!m_focusOwner)
        return;
    // A control made busy is disabled, or drawn anew inside the control bound to the run; Qt
    // would pass its focus on to the next control in the chain, another record's action, and
    // scroll the page to it. The focus waits instead where the pressed control stands: in the
    // outermost bound control around it (which stays while its inside is drawn anew), else in
    // its parent. Neither is a Tab stop, so no ring shows there and Enter presses nothing.
    QWidget *parking = nullptr;
    for (const Bound &bound : std::as_const(m_bound)) {
        QWidget *control = bound.control;
        if (control != m_focusOwner && control->isAncestorOf(m_focusOwner) &&
            (!parking || control->isAncestorOf(parking)))
            parking = control;
    }
    // Else the host, which outlives the record's controls drawn anew (a card made again at the
    // end, or gone with its record): a parent removed with them would hand the focus on down
    // the chain.
    if (!parking && m_host && m_host->isAncestorOf(m_focusOwner))
        parking = m_host;
    if (!parking)
        parking = m_focusOwner->parentWidget();
    if (parking && parking->isEnabled())
        parking->setFocus(Qt::OtherFocusReason);
}

bool WriteRun::isBound(const QWidget *control) const
{
    return std::any_of(m_bound.cbegin(), m_bound.cend(), [control](const Bound &bound) {
        return bound.control && (bound.control == control || bound.control->isAncestorOf(control));
    });
}

void WriteRun::giveFocusBack()
{
    QWidget *owner = m_focusOwner;
    // A control drawn anew while the write ran (its page read again) stands in for the one pressed:
    // one bound to this run, so the same record's; another record's control of the same name
    // would take a keystroke meant for this one.
    if ((!owner || !owner->isVisible()) && m_host && !m_focusName.isEmpty()) {
        owner = nullptr;
        for (QWidget *again : m_host->findChildren<QWidget *>(m_focusName))
            if (again->isVisible() && again->isEnabled() && isBound(again)) {
                owner = again;
                break;
            }
    }
    if (owner && owner->isVisible() && owner->isEnabled()) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || focused == m_focusTakenBy || focused == m_focusOwner)
            owner->setFocus(Qt::OtherFocusReason);
    }
    m_focusOwner = nullptr;
    m_focusName.clear();
    m_focusTakenBy = nullptr;
}

} // namespace tavrik
