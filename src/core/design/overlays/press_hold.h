#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace tavrik {

// The rule for presses that come fast one after another, the same for every command and dialog:
// a press within the platform's double-click interval of the press before it, at the same place,
// is part of that press: the second click of a double click, the third of a nervous triple
// click, Enter pressed twice. It starts nothing, goes to nothing under it (another record's
// control or row that came to stand there), and the interval counts on from it.
//
// The place of a press is where the pointer was (within the double-click distance, in the same
// window), the control the keyboard's Enter or Space went to, and the controls an action holds
// for as long as it runs (a press on one of them, or on a disabled part of one, is part of the
// held press whenever it comes).
//
// A hold starts with the press the user made last (`begin` at the start of the action it made),
// runs while its action does and ends, with `released`, once the action has ended (`end`) and
// the interval after the last press of it has passed. A hold whose owner goes keeps its place
// until then: a dialog closed by its own confirmation does not hand the second click to the page.
class PressHold : public QObject
{
    Q_OBJECT
public:
    explicit PressHold(QObject *parent = nullptr);
    ~PressHold() override;

    // The user's last press starts an action, which runs from now: its place and `controls` are
    // held (a hold this one still had lets its place go as its interval passes).
    void begin(const QList<QWidget *> &controls = {});
    // The action has ended: `released` comes once the interval after the last press has passed,
    // at once when it already has.
    void end();
    // From `begin` until `released`.
    bool isHolding() const;

    // The control the user pressed last (or released the pointer over), when that was within
    // the double-click interval: the control whose click runs now.
    static QWidget *lastPressed();
    // The last press acted at once (a row's tick took the task away): a press at its place
    // within the interval is part of it.
    static void holdLastPress();
    // Whether a press inside `area` may still be part of a double click: a view that is about to
    // move its rows keeps them until `redraw` is called (in `context`, once for that context).
    static bool holdsRedraw(const QWidget *area, QObject *context, std::function<void()> redraw);

    struct Held;

Q_SIGNALS:
    void released();

private:
    friend class PressWatch;
    std::shared_ptr<Held> m_held;
};

} // namespace tavrik
