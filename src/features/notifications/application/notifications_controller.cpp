/*
 * Loads the signed-in user's notifications page by page and marks them read on the server and in
 * the held list. Marking one row changes the list first and undoes it on failure, while marking
 * all writes first and then reloads. Both writes copy the container and repository into locals
 * before suspending, since the controller may be gone when the request ends.
 */
#include "features/notifications/application/notifications_controller.h"

#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "core/state/settle.h"
#include "features/notifications/application/signed_in_user.h"
#include "features/notifications/application/unread_notifications_provider.h"
#include "features/notifications/data/notification_repository.h"

#include <QPointer>

namespace tavrik {

// The limit argument goes unused, because the repository asks for its own fixed page size.
QCoro::Task<ListPage<AppNotification>> NotificationsController::fetchPage(Ref ref, int offset, int)
{
    const std::optional<QString> user = watchSignedInUser(ref);
    if (!user)
        co_return ListPage<AppNotification>{};
    const std::shared_ptr<NotificationRepository> repository =
        ref.watch(notificationRepositoryProvider);
    co_return co_await repository->fetchPage(*user, offset);
}

void NotificationsController::setRowRead(const QString &name, bool read)
{
    // Held in a local: a pointer into the value state() returns would dangle on the next line.
    const AsyncValue<List> current = state();
    const List *held = current.valueOrNull();
    // Without a held list, or while one is loading, the state is left untouched.
    if (!held || current.isLoading())
        return;
    List next = *held;
    bool changed = false;
    for (AppNotification &row : next.items) {
        if (row.name == name && row.read != read) {
            row.read = read;
            changed = true;
        }
    }
    // Publishing only on a real change spares listeners a rebuild when the name is not in the list
    // or the flag already matches.
    if (changed)
        publish(next);
}

QCoro::Task<> NotificationsController::markRead(AppNotification notification)
{
    if (notification.read)
        co_return;
    // Becomes null if the controller is destroyed during an await, so it is tested before each
    // later use of the controller.
    QPointer self(this);
    Container &container = ref().container();
    QPointer<Container> containerGuard(&container);
    const std::shared_ptr<NotificationRepository> repository =
        container.read(notificationRepositoryProvider);
    setRowRead(notification.name, true);
    // C++ forbids co_await inside a catch handler, so the exception is kept here and rethrown
    // after the count has settled.
    std::exception_ptr failure;
    try {
        co_await repository->markRead(notification.name);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self && self->isActive())
        self->setRowRead(notification.name, false);
    if (containerGuard) {
        containerGuard->invalidate(unreadNotificationsProvider);
        auto settling = settleReads(*containerGuard, unreadNotificationsProvider);
        co_await std::move(settling);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> NotificationsController::markAllRead()
{
    QPointer self(this);
    Container &container = ref().container();
    QPointer<Container> containerGuard(&container);
    const std::shared_ptr<NotificationRepository> repository =
        container.read(notificationRepositoryProvider);
    std::exception_ptr unconfirmed;
    try {
        // Only an unconfirmed write is caught. Other exceptions leave the method here, before
        // anything is invalidated or reloaded.
        co_await repository->markAllRead();
    } catch (const UnconfirmedWriteFailure &) {
        // They may have been marked: read list and count again, then raise it.
        unconfirmed = std::current_exception();
    }
    if (containerGuard)
        containerGuard->invalidate(unreadNotificationsProvider);
    if (self && self->isActive()) {
        auto reloading = self->refresh();
        co_await std::move(reloading);
    }
    // Tested again because the container may have been destroyed while the list reloaded.
    if (containerGuard) {
        auto settling = settleReads(*containerGuard, unreadNotificationsProvider);
        co_await std::move(settling);
    }
    if (unconfirmed)
        std::rethrow_exception(unconfirmed);
}

NotifierProvider<NotificationsController>
    notificationsControllerProvider("notificationsController");

} // namespace tavrik
