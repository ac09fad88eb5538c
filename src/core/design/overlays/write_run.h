#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace tavrik {

class BusyButton;

// One write started from a control: busy from the press until the write has ended and every
// read it invalidated has settled (the write awaits those before it returns), so a second press
// cannot send it again. A press while busy does nothing. However fast the write, the run stays
// busy for the platform's double-click interval after the press: the second press of a double
// click (or of Enter pressed twice) is part of the first, not a write of its own. The controls
// bound to it show the busy state; one that had the keyboard focus at the press has it back when
// the run ends, unless the user moved it meanwhile (a control drawn anew meanwhile is found again
// by its object name among the controls bound to the run; a record gone meanwhile leaves the focus
// on the host, never on another record's control). A failure the write lets out is shown in the
// window's message bar, also when the control and its page have gone meanwhile (the window is noted
// at the press).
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
    };

    void setBusy(bool busy);
    void parkFocus();
    void giveFocusBack();
    // Whether the control is bound to this run or lies inside one that is.
    bool isBound(const QWidget *control) const;
    QCoro::Task<> execute(Write write);

    QPointer<QWidget> m_host;
    QList<Bound> m_bound;
    bool m_busy = false;
    // Ends the busy state once the double-click interval after the press has passed.
    QTimer m_holding;
    // The control that had the focus at the press, and where the focus went when it was made busy.
    QPointer<QWidget> m_focusOwner;
    QString m_focusName;
    QPointer<QWidget> m_focusTakenBy;
};

} // namespace tavrik
