/*
 * Holds the two requests that order sections share: reading the newest matching CRM task as an
 * OrderTask, and sending a command whose reply is unwrapped by methodReplyMap. Both take their
 * arguments by value, so the coroutine frame owns them while a request is pending.
 */
#include "features/orders/data/order_section_requests.h"

#include "core/api/frappe_query.h"
#include "features/orders/data/method_reply.h"

#include <optional>

namespace tavrik {

QCoro::Task<OrderTask> fetchNewestOrderTask(FrappeClient client, QString order,
                                            QString titleOperator, QString titlePattern)
{
    // The three filters apply together; the title comparison tells one section's tasks from
    // another's on the same order. Newest first with a limit of one leaves at most one row.
    const FrappeQuery query(
        {QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("assigned_to"),
         QStringLiteral("due_date"), QStringLiteral("status"), QStringLiteral("creation")},
        {FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), salesOrderDoctype),
         FrappeFilter(QStringLiteral("reference_docname"), QStringLiteral("="), order),
         FrappeFilter(QStringLiteral("title"), titleOperator, titlePattern)},
        QStringLiteral("creation desc"), 0, 1);
    QCoro::Task<QList<QJsonObject>> request = client.getList(QStringLiteral("CRM Task"), query);
    const QList<QJsonObject> tasks = co_await std::move(request);
    // An empty list becomes nullopt, which fromRow turns into a task at stage none, so callers
    // need no separate case for it.
    co_return OrderTask::fromRow(tasks.isEmpty() ? std::nullopt : std::optional(tasks.first()));
}

QCoro::Task<QJsonObject> postOrderCommand(FrappeClient client, QString path, MethodParams params)
{
    QCoro::Task<QJsonObject> request = client.callMethod(path, params, true);
    const QJsonObject reply = co_await std::move(request);
    co_return methodReplyMap(reply);
}

} // namespace tavrik
