/*
 * Reads and writes the notification log through the Frappe client. Page rows go through fromRows
 * and fromJson into domain objects, and the count reply goes through countFromReply, both tolerant
 * of loosely typed JSON. Nothing is caught here, so a failed request reaches the awaiting caller.
 * The provider at the end ties the repository to the current client.
 */
#include "features/notifications/data/notification_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/strip_html.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"
#include "core/json/row_list.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace tavrik {

NotificationRepository::NotificationRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<AppNotification>> NotificationRepository::fetchPage(QString user,
                                                                         int offset) const
{
    // The fields asked for are the ones fromJson reads, so a new field has to be added in both
    // places. The creation order makes offsets count from the newest row: offset 20 starts at the
    // 21st.
    const FrappeQuery query({QStringLiteral("name"), QStringLiteral("type"),
                             QStringLiteral("subject"), QStringLiteral("document_type"),
                             QStringLiteral("document_name"), QStringLiteral("from_user"),
                             QStringLiteral("read"), QStringLiteral("creation")},
                            {FrappeFilter(QStringLiteral("for_user"), QStringLiteral("="), user)},
                            QStringLiteral("creation desc"), offset, pageSize);
    const QJsonArray rows = co_await m_client.getRows(doctype, query);
    co_return fromRows(rows);
}

QCoro::Task<int> NotificationRepository::unreadCount(QString user) const
{
    // Both conditions must hold, so only the user's own rows with read = 0 are counted. The
    // filters travel as one compact JSON text inside the method's parameters.
    const QJsonArray filters{
        FrappeFilter(QStringLiteral("for_user"), QStringLiteral("="), user).toJson(),
        FrappeFilter(QStringLiteral("read"), QStringLiteral("="), 0).toJson()};
    const MethodParams params{
        {QStringLiteral("doctype"), doctype},
        {QStringLiteral("filters"),
         QString::fromUtf8(QJsonDocument(filters).toJson(QJsonDocument::Compact))}};
    const QJsonObject reply = co_await m_client.callMethod(countPath, params);
    co_return countFromReply(reply);
}

int NotificationRepository::countFromReply(const QJsonObject &reply)
{
    const std::optional<qint64> count = looseWholeNumber(reply.value(QStringLiteral("message")));
    // A count beyond what a badge can ever tell apart is still "very many".
    if (!count || *count < 0)
        return 0;
    // Compared as 64-bit before the cast, so a large count is capped instead of wrapping:
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::min<qint64>(*count, std::numeric_limits<int>::max()));
}

QCoro::Task<> NotificationRepository::markRead(QString name) const
{
    const MethodParams params{{QStringLiteral("docname"), name}};
    co_await m_client.callMethod(markReadPath, params, true);
}

QCoro::Task<> NotificationRepository::markAllRead() const
{
    // No parameters are sent, not even a user, so whose rows are marked is left to the server.
    co_await m_client.callMethod(markAllReadPath, std::nullopt, true);
}

ListPage<AppNotification> NotificationRepository::fromRows(const QJsonArray &rows)
{
    return readListPage<AppNotification>(rows, &fromJson, "notifications");
}

AppNotification NotificationRepository::fromJson(const QJsonObject &row)
{
    AppNotification notification;
    // Marking it read sends its name: without one there is no notification to show.
    const std::optional<QString> name = scalarTextForm(row.value(QStringLiteral("name")));
    // Raised for this row alone: the page reader leaves the row out and goes on with the others.
    if (!name)
        throw UnreadableRow("notification: no `name`");
    notification.name = *name;
    // The framework writes an unset type as null: that is the alert kind, like a missing one or
    // one that is no text.
    const QJsonValue type = row.value(QStringLiteral("type"));
    // When this is skipped, the struct's default kind, alert, stays in place.
    if (type.isString())
        notification.type = notificationTypeFromWire(type.toString());
    const QJsonValue subject = row.value(QStringLiteral("subject"));
    if (subject.isString())
        // A subject is one line, whatever lines its HTML had.
        notification.subject =
            plainWords(subject.toString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    notification.read = looseFlag(row.value(QStringLiteral("read")));
    notification.documentType = looseText(row.value(QStringLiteral("document_type")));
    notification.documentName = looseText(row.value(QStringLiteral("document_name")));
    notification.fromUser = looseText(row.value(QStringLiteral("from_user")));
    const QJsonValue creation = row.value(QStringLiteral("creation"));
    // A missing or unparseable creation leaves the time unset and keeps the row, so the
    // notification is still listed, only without a time.
    if (!creation.isUndefined()) {
        if (const std::optional<LooseDate> at = parseLooseDate(textForm(creation)))
            notification.creation = at->at;
    }
    return notification;
}

Provider<std::shared_ptr<NotificationRepository>>
    notificationRepositoryProvider("notificationRepository", [](Ref &ref) {
        // Watching the client means a replaced client also yields a new repository.
        return std::make_shared<NotificationRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
