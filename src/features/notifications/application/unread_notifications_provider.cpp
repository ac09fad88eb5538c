/*
 * Counts the signed-in user's unread notifications through the repository, and turns the
 * provider's async state into a plain number for display.
 */
#include "features/notifications/application/unread_notifications_provider.h"

#include "features/notifications/application/signed_in_user.h"
#include "features/notifications/data/notification_repository.h"

namespace tavrik {

AsyncProvider<int>
    unreadNotificationsProvider("unreadNotifications", [](Ref ref) -> QCoro::Task<int> {
        // Both the user and the repository are watched, so a change of either runs the count
        // again.
        const std::optional<QString> user = watchSignedInUser(ref);
        if (!user)
            co_return 0;
        const std::shared_ptr<NotificationRepository> repository =
            ref.watch(notificationRepositoryProvider);
        co_return co_await repository->unreadCount(*user);
    });

int unreadCountOf(const AsyncValue<int> &count)
{
    const int *held = count.valueOrNull();
    return held ? *held : 0;
}

} // namespace tavrik
