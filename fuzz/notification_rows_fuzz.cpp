// The signed-in user's notifications as the server sends them: a page of "Notification Log"
// rows read over the server client, and the unread count's reply. A reply that holds no list
// fails with a FrappeException kind or JsonTypeError; no row fails its page: a row that cannot
// be read is left out of it, and so is any row beyond the page's size. The next page starts
// after every row the page took, read or left out.
//
// Input: the body of the list reply, which also answers the count.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "features/notifications/data/notification_repository.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = bytesOf(data, size);
    const NotificationRepository repository{clientAnswering(body)};

    try {
        const ListPage<AppNotification> read =
            finishedNow(repository.fetchPage(QStringLiteral("user@example.com"), 0));
        const QList<AppNotification> &page = read.rows;
        // A page keeps the first rows it asked for, whatever the server sent.
        const QJsonArray elements = FrappeClient::listElements(HttpResponse{200, {}, body}.json());
        require(read.served ==
                    std::min<qsizetype>(elements.size(), NotificationRepository::pageSize),
                "the next page starts after every row this one took, read or left out");
        qsizetype named = 0;
        for (qsizetype i = 0; i < read.served; ++i) {
            const QJsonValue row = elements.at(i);
            named +=
                row.isObject() && isTextScalar(row.toObject().value(QLatin1String("name"))) ? 1 : 0;
        }
        require(page.size() == named,
                "every row with a name among those asked for is shown, and only those");
        for (const AppNotification &notification : page)
            require(notificationTypeFromWire(wireOf(notification.type)) == notification.type,
                    "a notification's kind is one of the log's kinds");
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    try {
        require(finishedNow(repository.unreadCount(QStringLiteral("user@example.com"))) >= 0,
                "an unread count is never negative");
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    return 0;
}
