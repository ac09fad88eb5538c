#pragma once

#include <QElapsedTimer>

#include <chrono>

namespace tavrik {

// A press of a write control and the platform's double-click interval after it: a second press
// of the same control within that time (the mouse's second click, Enter pressed twice) is part
// of the first, however fast the first write was answered, and starts nothing.
class PressHold
{
public:
    // Notes the press: the hold runs from now.
    void press() { m_pressed.start(); }
    // What is left of the hold; zero once it has passed, or before any press.
    std::chrono::milliseconds left() const;

private:
    QElapsedTimer m_pressed;
};

} // namespace tavrik
