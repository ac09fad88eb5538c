#pragma once

#include "core/design/layout/focus_return.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tavrik {

class BusyButton;

// One write started from a control: busy from the press until the write has ended and every
// read it invalidated has settled (the write awaits those before it returns), so a second press
// cannot send it again. A press while busy does nothing. However fast the write, every bound
// control keeps its own presses (PressGuard): a second press of a double click, or of Enter
// pressed twice, or a third press within the double-click interval of the second, is part of the
// first, not a write of its own, while a press on another bound control is that control's write.
// While the write runs every control bound to the run shows the busy state.
// One that had the keyboard focus at the press has it back when the run ends, unless the user moved
// it meanwhile (a control drawn anew meanwhile is found again by its object name among the controls
// bound to the run; else the first control of what now stands where it stood, never another
// record's control). Pressed in a dialog over the page, it is the page's bound control the dialog
// was opened from that has the focus back. A failure the write lets out is shown in the window's
// message bar, also when the control and its page have gone meanwhile (the window is noted at the
// press).
//
// Made a child of the widget it acts for: once that is gone, a late end changes nothing else.
class WriteRun : public QObject
{
    Q_OBJECT
public:
    using Write = std::function<QCoro::Task<>()>;

    explicit WriteRun(QWidget *host);

    bool isBusy() const { return m_busy; }
    // The widget the run acts for (its parent).
    QWidget *host() const { return m_host; }

    // Starts the write unless one runs; false when it did not start.
    bool start(Write write);
    // The same, awaited: true once a write that started has ended (the run may stay busy for the
    // rest of the double-click interval), false when it did not start.
    QCoro::Task<bool> run(Write write);

    // Shows the run's busy state on a control: `showBusy(true)` at the press, `false` at the end.
    void bind(QWidget *control, std::function<void(bool)> showBusy);
    void bind(BusyButton *button);

    // Whether a write runs inside `drawn`, a page or block about to be drawn anew: its new
    // controls would take the press again and the write's outcome would have nowhere to go.
    // When one runs, `redraw` is called (in `context`) once it has ended, and the caller keeps
    // what it shows meanwhile.
    static bool holdsRedraw(QWidget *drawn, QObject *context, std::function<void()> redraw);

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    struct Bound
    {
        QPointer<QWidget> control;
        std::function<void(bool)> showBusy;
        bool shown = false; // what it shows now
    };

    void setBusy(bool busy);
    void parkFocus();
    void giveFocusBack();
    // Runs now the renders the host's scopes have waiting (the page drawing what the settled
    // reads changed), so that the focus goes to the controls shown from here on.
    void drawPendingRenders();
    // The control of the host a dialog over the page was opened from, when the press came from
    // such a dialog (the focus is outside the host): the one the dialog noted as its opener when
    // that is the run's, else the innermost bound control shown; the dialog is noted.
    QWidget *dialogOpener(QWidget *focused);
    // Once the dialog the press came from gives up the focus (it closed), the focus waits in the
    // page as for a press there.
    void followDialogClosing(QWidget *now);
    // The controls the focus may go back to: those bound to this run (never another record's).
    FocusReturn::Allowed boundHere() const;
    // Whether the control is bound to this run or lies inside one that is.
    bool isBound(const QWidget *control) const;
    // Whether a press now starts a write: not while one runs.
    bool takesPress() const;
    // The press starts a write: every bound control shows it busy.
    void begin();
    void show(Bound &bound, bool busy);
    QCoro::Task<> execute(Write write);

    QPointer<QWidget> m_host;
    QList<Bound> m_bound;
    bool m_busy = false;    // from the press until the write has ended
    bool m_writing = false; // while the write runs
    // The control that had the focus at the press and where it stood, and where the focus went
    // when it was made busy.
    FocusReturn m_focusReturn;
    QPointer<QWidget> m_focusTakenBy;
    // The dialog the press came from, while it still has the focus.
    QPointer<QWidget> m_dialog;
};

} // namespace tavrik
