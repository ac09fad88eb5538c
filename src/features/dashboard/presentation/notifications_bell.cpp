/*
 * Keeps the unread count on the bell by itself: the scope's callback watches the count and sets
 * the badge, so a changed count runs it again.
 */
#include "features/dashboard/presentation/notifications_bell.h"

#include "core/design/theme/glyphs.h"
#include "core/state/watch_scope.h"
#include "features/notifications/application/unread_notifications_provider.h"

namespace tavrik {

NotificationsBell::NotificationsBell(Container &container, const QString &toolTip, QWidget *parent)
    : IconButton(glyph::notifications, toolTip, 24, parent)
    , m_scope(new WatchScope(container, this, [this] {
        setBadgeCount(unreadCountOf(m_scope->watch(unreadNotificationsProvider)));
    }))
{
    setObjectName(QStringLiteral("dashboardNotifications"));
    // The first run shows the count and starts the watching; it comes once m_scope is set, because
    // the callback uses it.
    m_scope->render();
}

} // namespace tavrik
