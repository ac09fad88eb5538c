#pragma once

#include "core/api/frappe_client.h"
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
    QCoro::Task<QList<AppNotification>> fetchPage(QString user, int offset) const;
    // The user's unread rows: the reply's `message`, a whole number or a text of one, else 0.
    QCoro::Task<int> unreadCount(QString user) const;
    QCoro::Task<> markRead(QString name) const;
    QCoro::Task<> markAllRead() const;

    // One row: a `type` of another kind than text (absent allowed) raises JsonTypeError, which
    // fails the whole page; everything else reads loosely.
    static AppNotification fromJson(const QJsonObject &row);

private:
    FrappeClient m_client;
};

extern Provider<std::shared_ptr<NotificationRepository>> notificationRepositoryProvider;

} // namespace tavrik
