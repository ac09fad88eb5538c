#include "core/design/overlays/write_run.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/press_guard.h"
#include "core/design/layout/focus_place.h"
#include "core/design/layout/widget_tree.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/modal_panel.h"
#include "core/state/watch_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace tavrik {

WriteRun::WriteRun(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { followDialogClosing(now); });
}

bool WriteRun::start(Write write)
{
    if (!takesPress())
        return false;
    begin();
    execute(std::move(write));
    return true;
}

QCoro::Task<bool> WriteRun::run(Write write)
{
    if (!takesPress())
        co_return false;
    begin();
    QCoro::Task<> running = execute(std::move(write));
    co_await std::move(running);
    co_return true;
}

bool WriteRun::takesPress() const
{
    return !m_busy;
}

void WriteRun::begin()
{
    m_writing = true;
    setBusy(true);
}

void WriteRun::show(Bound &bound, bool busy)
{
    if (bound.shown == busy)
        return;
    bound.shown = busy;
    // A copy: showing the state may bind a control drawn anew, moving the list `bound` is in.
    const auto showBusy = bound.showBusy;
    showBusy(busy);
}

QCoro::Task<> WriteRun::execute(Write write)
{
    const QPointer<WriteRun> self(this);
    // Noted at the press: the control and its page may be gone when a failure comes back, and
    // the user still has to learn that the write did not go through.
    const QPointer<QWidget> window(m_host ? m_host->window() : nullptr);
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
    self->m_writing = false;
    // Every bound control takes a press again; the one pressed keeps its own presses for the
    // rest of the double-click interval (its guard).
    self->setBusy(false);
}

void WriteRun::bind(QWidget *control, std::function<void(bool)> showBusy)
{
    // Controls made anew at every render bind again each time: the gone ones go now.
    m_bound.removeIf([](const Bound &bound) { return !bound.control; });
    // A control that writes keeps its presses: a double click is one write. A card bound whole
    // writes through its buttons, each a control of its own.
    PressGuard::of(control);
    for (QAbstractButton *button : control->findChildren<QAbstractButton *>())
        PressGuard::of(button);
    m_bound.append({control, std::move(showBusy)});
    if (m_busy)
        show(m_bound.last(), true);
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
        QWidget *owner = dialogOpener(focused);
        if (!m_dialog) {
            for (const Bound &bound : std::as_const(m_bound)) {
                if (focused && (bound.control == focused || bound.control->isAncestorOf(focused)))
                    owner = focused;
            }
        }
        m_focusReturn = FocusReturn(owner, m_host, boundHere());
        if (!m_dialog)
            parkFocus();
    }
    // By place: a control drawn anew as it shows the state binds itself again meanwhile, which
    // may grow the list.
    for (qsizetype i = 0; i < m_bound.size(); ++i)
        if (m_bound[i].control)
            show(m_bound[i], busy);
    if (busy) {
        // A disabled control gives its focus to the next one in the chain, which may be another
        // record's action: remember where it went, to take it back at the end. The focus in a
        // dialog stays the dialog's.
        m_focusTakenBy =
            m_focusReturn.control() && !m_dialog ? QApplication::focusWidget() : nullptr;
    } else {
        m_dialog = nullptr;
        giveFocusBack();
    }
    Q_EMIT busyChanged(busy);
}

QWidget *WriteRun::dialogOpener(QWidget *focused)
{
    m_dialog = nullptr;
    if (!focused || !m_host || isWithin(focused, m_host))
        return nullptr;
    // The control the dialog noted as its opener, when it is one of the host's: bound to the run
    // itself or lying in a control that is (a card drawn anew when the run starts and ends).
    QWidget *opener = ModalPanel::openerOf(focused);
    if (opener && !(m_host->isAncestorOf(opener) && isBound(opener)))
        opener = nullptr;
    // Else the innermost of the page's bound controls shown: the button, not the row around it.
    for (const Bound &bound : std::as_const(m_bound)) {
        QWidget *control = bound.control;
        if (control->isVisible() && m_host->isAncestorOf(control) &&
            (!opener || opener->isAncestorOf(control)))
            opener = control;
    }
    if (!opener)
        return nullptr;
    // The dialog: the widget right under the window that holds the focus.
    QWidget *dialog = focused;
    while (dialog->parentWidget() && !dialog->parentWidget()->isWindow())
        dialog = dialog->parentWidget();
    m_dialog = dialog;
    return opener;
}

void WriteRun::followDialogClosing(QWidget *now)
{
    // A window losing the focus (now none) is no closing.
    if (!m_busy || !m_dialog || !now || isWithin(now, m_dialog))
        return;
    m_dialog = nullptr;
    // On the host, which outlives the page's controls drawn anew as the write ends (the row
    // the dialog was opened from among them).
    if (m_host->isEnabled())
        m_host->setFocus(Qt::OtherFocusReason);
    m_focusTakenBy = QApplication::focusWidget();
}

void WriteRun::parkFocus()
{
    QWidget *owner = m_focusReturn.control();
    if (!owner)
        return;
    // A control made busy is disabled, or drawn anew inside the control bound to the run; Qt
    // would pass its focus on to the next control in the chain, another record's action, and
    // scroll the page to it. The focus waits instead where the pressed control stands: in the
    // outermost bound control around it (which stays while its inside is drawn anew), else in
    // its parent. Neither is a Tab stop, so no ring shows there and Enter presses nothing.
    QWidget *keeper = nullptr;
    for (const Bound &bound : std::as_const(m_bound)) {
        QWidget *control = bound.control;
        if (control != owner && control->isAncestorOf(owner) &&
            (!keeper || control->isAncestorOf(keeper)))
            keeper = control;
    }
    // Else the host, which outlives the record's controls drawn anew (a card made again at the
    // end, or gone with its record): a parent removed with them would hand the focus on down
    // the chain.
    if (!keeper && m_host && m_host->isAncestorOf(owner))
        keeper = m_host;
    if (QWidget *parking = FocusPlace::waitingPlace(owner, keeper))
        parking->setFocus(Qt::OtherFocusReason);
}

FocusReturn::Allowed WriteRun::boundHere() const
{
    return [this](const QWidget *control) { return isBound(control); };
}

bool WriteRun::isBound(const QWidget *control) const
{
    return std::any_of(m_bound.cbegin(), m_bound.cend(), [control](const Bound &bound) {
        return bound.control && (bound.control == control || bound.control->isAncestorOf(control));
    });
}

void WriteRun::drawPendingRenders()
{
    // A block drawn anew brings scopes of its own, whose first renders may wait too: again
    // until no new scope comes (a few rounds at most).
    QList<WatchScope *> drawn;
    for (int round = 0; round < 8 && m_host; ++round) {
        const QList<WatchScope *> scopes = m_host->findChildren<WatchScope *>();
        if (scopes == drawn)
            return;
        // A render may take other scopes away with what it replaces.
        QList<QPointer<WatchScope>> guarded(scopes.cbegin(), scopes.cend());
        for (const QPointer<WatchScope> &scope : guarded)
            if (scope)
                QCoreApplication::sendPostedEvents(scope, QEvent::MetaCall);
        drawn = scopes;
    }
}

void WriteRun::giveFocusBack()
{
    // The reads the write awaited have settled, and the page draws what they changed on its
    // next turn: drawn now, the focus goes to the controls shown from here on, not to the
    // pressed one about to be replaced (which would hand it on down the chain as it goes).
    if (m_focusReturn.isNoted() && m_host)
        drawPendingRenders();
    // The pressed control; else one drawn anew while the write ran (its page read again) in its
    // place, bound to this run, so the same record's: another record's control of the same name
    // would take a keystroke meant for this one. Gone for good (the step moved on, the record was
    // drawn without it): what stands in its place, again one of this run's.
    QWidget *owner = m_focusReturn.resolve(boundHere(), FocusReturn::Fallback::nearestBlock);
    // One about to be shown takes the focus as it shows, unless the user moved it meanwhile.
    if (owner && FocusPlace::standsShown(owner) && owner->isEnabled()) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || focused == m_focusTakenBy || focused == m_focusReturn.control())
            owner->setFocus(Qt::OtherFocusReason);
    }
    m_focusTakenBy = nullptr;
    m_focusReturn = {};
}

} // namespace tavrik
