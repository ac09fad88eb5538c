#include "features/dashboard/presentation/notifications_bell.h"

#include "core/state/watch_scope.h"
#include "features/notifications/application/unread_notifications_provider.h"

namespace tavrik {

namespace {
constexpr char32_t bellIcon = 0xE7F4;
} // namespace

NotificationsBell::NotificationsBell(Container &container, const QString &toolTip, QWidget *parent)
    : IconButton(bellIcon, toolTip, 24, parent)
    , m_scope(new WatchScope(container, this, [this] {
        setBadgeCount(unreadCountOf(m_scope->watch(unreadNotificationsProvider)));
    }))
{
    setObjectName(QStringLiteral("dashboardNotifications"));
    m_scope->render();
}

} // namespace tavrik
