#pragma once

#include <QGuiApplication>
#include <QStyleHints>

namespace tavrik::test {

// Sets the platform's double-click interval for one test and puts the one before back: long
// enough that a test's second press comes within it on a busy machine.
class DoubleClickInterval
{
public:
    explicit DoubleClickInterval(int milliseconds)
        : m_before(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(milliseconds);
    }
    ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_before); }
    DoubleClickInterval(const DoubleClickInterval &) = delete;
    DoubleClickInterval &operator=(const DoubleClickInterval &) = delete;

    static int now() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

private:
    int m_before;
};

} // namespace tavrik::test
