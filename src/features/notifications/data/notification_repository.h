#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/notifications/domain/app_notification.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace tavrik {

// The signed-in user's rows of the framework's "Notification Log": pages newest first, the
// unread count, and marking one or all as read. Failures are raised to the caller.
class NotificationRepository
{
public:
    static inline const QString doctype = QStringLiteral("Notification Log");
    static inline const QString countPath = QStringLiteral("frappe.client.get_count");
    static inline const QString markReadPath =
        QStringLiteral("frappe.desk.doctype.notification_log.notification_log.mark_as_read");
    static inline const QString markAllReadPath =
        QStringLiteral("frappe.desk.doctype.notification_log.notification_log.mark_all_as_read");
    static constexpr int pageSize = 20;

    explicit NotificationRepository(FrappeClient client);

    // 20 rows addressed to the user from `offset`, newest first.
    QCoro::Task<ListPage<AppNotification>> fetchPage(QString user, int offset) const;
    // The user's unread rows: the reply's `message`, a whole number or a text of one, else 0.
    QCoro::Task<int> unreadCount(QString user) const;
    QCoro::Task<> markRead(QString name) const;
    QCoro::Task<> markAllRead() const;

    // One row: a row without a `name` that can be text (null, a list or a map) raises
    // UnreadableRow, and its page goes on without it; everything else reads loosely (a `type`
    // that is absent, null or no text is the alert kind).
    static AppNotification fromJson(const QJsonObject &row);

private:
    // The rows of a page read by fromJson, in the server's order, without those it leaves out.
    static ListPage<AppNotification> fromRows(const QJsonArray &rows);
    // The unread count of the count reply: its `message`, a whole number or a text of one, at
    // most the largest int; 0 for anything else or below 0.
    static int countFromReply(const QJsonObject &reply);

    FrappeClient m_client;
};

extern Provider<std::shared_ptr<NotificationRepository>> notificationRepositoryProvider;

} // namespace tavrik
