#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/notifications/domain/app_notification.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The signed-in user's notifications, 20 at a time, newest first; empty while nobody is signed
// in. A new session starts the list again from its first page.
class NotificationsController : public PagedListController<AppNotification>
{
public:
    // Marks the row read at once, then tells the server. A refusal returns only that row to
    // unread, wherever it now is (a page loaded or another row marked meanwhile stays), and is
    // raised. The unread count is fetched again once the request has ended, failed or not, and
    // this returns once it has landed. A notification already read sends nothing.
    QCoro::Task<> markRead(AppNotification notification);

    // Tells the server, then fetches the count again and reloads the first page, and returns
    // once both have landed. A refusal is raised before either, leaving list and count as they
    // were; a connection that broke before the answer is raised after both.
    QCoro::Task<> markAllRead();

protected:
    QCoro::Task<ListPage<AppNotification>> fetchPage(Ref ref, int offset, int limit) override;

private:
    void setRowRead(const QString &name, bool read);
};

extern NotifierProvider<NotificationsController> notificationsControllerProvider;

} // namespace tavrik
