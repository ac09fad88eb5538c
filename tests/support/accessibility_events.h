#pragma once

#include <QAccessible>

#include <vector>

class QObject;

namespace tavrik::test {

// What the widgets tell assistive technology while one of these lives: the platform's
// accessibility is switched on, as when a screen reader attaches (offscreen nothing does), and
// every event is noted instead of being handed to the platform. Off again at the end.
class AccessibilityEvents
{
public:
    struct Event
    {
        const QObject *object;
        QAccessible::Event type;
        int child;
        friend bool operator==(const Event &, const Event &) = default;
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents &) = delete;
    AccessibilityEvents &operator=(const AccessibilityEvents &) = delete;

    // The events noted so far of that type, in order.
    std::vector<Event> ofType(QAccessible::Event type) const;
    void clear();
};

} // namespace tavrik::test
