#pragma once

#include "core/time/steady_clock.h"

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace tavrik {

// Whether the key is Enter as a press: Return or the keypad's Enter with no other modifier
// (Shift+Enter and Ctrl+Enter press nothing).
bool isEnterPress(const QKeyEvent *key);
// Whether the key presses what has the focus: Enter as a press, Select, or Space outside a field
// (where it types a blank). Qt's buttons take Space whatever the modifiers. Without a receiver:
// whether it presses what takes it anywhere (a press repeated where the focus has gone since, a
// field among the places, is still the rest of that press).
bool isPressKey(const QKeyEvent *key, const QWidget *receiver);
// Whether the key is a modifier alone (Shift, Ctrl, Alt, AltGr, Meta): on its own it does nothing.
bool isModifierKey(const QKeyEvent *key);

// When a control last took a press: a press within the double-click interval of it is part of
// it, and the interval counts on from each press, taken or not. Controls painted inside a widget
// (a row's buttons) keep one each.
class PressMoment
{
public:
    // Whether a press came within the interval: the next press now would be part of it.
    bool isHolding() const;
    // Whether a press now is a press of its own; noted either way.
    bool admit();

private:
    std::optional<SteadyClock::Duration> m_last;
};

// The presses of the parts painted inside one widget (a list's row buttons), each keeping its own
// as a control does: a press of the part pressed last within its interval is part of that press;
// another part's press is its own.
template<typename Part> class PartPresses
{
public:
    // Whether a press of the part now is its own; noted either way.
    bool admits(const Part &part)
    {
        if (!(part == m_part))
            m_press = {};
        m_part = part;
        return m_press.admit();
    }

private:
    Part m_part{};
    PressMoment m_press;
};

// The rule of a command control: a press, Enter or Space on it within the double-click interval
// of the press it took before is part of that press (the second click of a double click, the
// third of a nervous triple click, Enter pressed twice) and does nothing; the interval counts on
// from it. A held key is one press: its repeats do nothing. The control keeps the rule itself, on
// the application's steady clock, so nothing outlives the interval and no other control is
// touched: a press on another command control is that control's own.
//
// Made a child of the control it guards, which it watches; a press propagated from a control
// inside it counts as its own.
class PressGuard : public QObject
{
    Q_OBJECT
public:
    // The control's guard, made on first use.
    static PressGuard *of(QWidget *control);
    // Whether the control takes a press now that is not one of its events (Enter in a field of
    // the dialog the control confirms): noted as a press of the control either way.
    static bool admits(QWidget *control);

    // Whether a press now is a press of its own; noted either way.
    bool admit();
    // Whether a press came within the interval: the next press now would be part of it.
    bool isHolding() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PressGuard(QWidget *control);

    QWidget *m_control;
    PressMoment m_press;
    bool m_pressDown = false; // a press came and its release has not yet
    quint64 m_pressStamp = 0; // the event time of that press
    bool m_tookPress = false; // the last press was taken away: its release goes with it
};

} // namespace tavrik
