#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace tavrik {

// The rule for presses that come fast one after another, the same for every command and dialog:
// a press within the platform's double-click interval of the press before it, at the same place,
// is part of that press: the second click of a double click, the third of a nervous triple
// click, Enter pressed twice. It starts nothing, goes to nothing under it (another record's
// control or row that came to stand there meanwhile), and the interval counts on from it.
//
// The place of a press is where the pointer pressed (within the double-click distance, in the
// same window), or the control Enter or Space went to and where the focus waits meanwhile.
//
// A hold starts with the press that made an action (`begin`), runs while the action does and
// ends, with `released`, once the action has ended (`end`) and the interval after the last press
// of it has passed. A hold whose owner goes keeps its place until then: a dialog closed by its
// own confirmation does not hand the second click to the page under it.
class PressHold : public QObject
{
    Q_OBJECT
public:
    explicit PressHold(QObject *parent = nullptr);
    ~PressHold() override;

    // An action made from one of `controls` (none given: from whatever was pressed) starts now.
    // The user's last press, when it lies there, is held with its place and the interval counts
    // from it; else nothing is held and the interval counts from now. A hold this one still had
    // keeps its place until its own interval has passed.
    void begin(const QList<QWidget *> &controls = {});
    // The action has ended: `released` comes once the interval after the last press has passed,
    // at once when it already has.
    void end();

    // The control the user pressed last, when that was within the double-click interval: the
    // control whose click runs now.
    static QWidget *lastPressed();
    // The last press acted at once, with no action to wait for (a row's tick took its task
    // away): a press at its place within the interval is part of it.
    static void holdLastPress();
    // When the user's last press was Enter or Space within `area` (a question answered from the
    // keyboard, which closes it): Enter and Space pressed within the interval after it are part
    // of it anywhere in its window, also where the answer moved the focus to (the page it led
    // to, a field there, where Space would type a blank); a dialog opened since takes its own.
    static void holdKeyFrom(const QWidget *area);
    // Whether a press inside `area` may still be part of a double click. A view about to move
    // its rows keeps them meanwhile, and `redraw` is called (in `context`, once for that context)
    // once no press there may be.
    static bool holdsRedraw(const QWidget *area, QObject *context, std::function<void()> redraw);

    struct Held;

Q_SIGNALS:
    void released();

private:
    void letGo();

    std::shared_ptr<Held> m_held;
};

} // namespace tavrik
