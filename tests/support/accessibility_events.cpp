/*
 * Records accessibility events through an update handler that is a plain function, so the list is
 * shared by the whole process. The constructor empties it and installs the handler before
 * switching the platform's accessibility on; the destructor goes the other way. Keep one instance
 * at a time, as a second would clear the first one's events.
 */
#include "support/accessibility_events.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace tavrik::test {

namespace {
std::vector<AccessibilityEvents::Event> noted;

void note(QAccessibleEvent *event)
{
    // Only the object's address is kept, so compare it but do not dereference it once the object
    // may be gone.
    noted.push_back({event->object(), event->type(), event->child()});
}

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}
} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    noted.clear();
    QAccessible::installUpdateHandler(note);
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    noted.clear();
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::ofType(QAccessible::Event type) const
{
    std::vector<Event> events;
    for (const Event &event : noted)
        if (event.type == type)
            events.push_back(event);
    return events;
}

void AccessibilityEvents::clear()
{
    noted.clear();
}

} // namespace tavrik::test
