/*
 * Builds an order's installation from two lookups, its task and the newest matching comment, and
 * posts the commands that schedule and complete it. The crew's notes are not taken from the task:
 * fetchInstallation() gets them from the comment's text through notesOf(). The requests run one
 * after the other, so a failed task request means the comment is not asked for.
 */
#include "features/orders/data/order_installation_repository.h"

#include "core/api/http_client_providers.h"
#include "core/json/loose_json.h"
#include "features/orders/data/order_section_requests.h"

namespace tavrik {

namespace {

// The comment refers to the order through `reference_name`, unlike the task.
FrappeQuery commentQuery(const QString &order)
{
    // Sorted newest first with a limit of 1, so of several matching comments the latest supplies
    // the notes.
    return FrappeQuery(
        {QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("creation")},
        {FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), salesOrderDoctype),
         FrappeFilter(QStringLiteral("reference_name"), QStringLiteral("="), order),
         FrappeFilter(QStringLiteral("content"), QStringLiteral("like"),
                      OrderInstallationRepository::commentPattern)},
        QStringLiteral("creation desc"), 0, 1);
}

std::optional<QString> notesOf(const QList<QJsonObject> &comments)
{
    // first() requires a non-empty list, so this check has to come before it. No comment gives no
    // notes, whereas a comment with missing or null content is still passed to crewNotesFrom(), as
    // an empty string.
    if (comments.isEmpty())
        return std::nullopt;
    const QJsonValue content = comments.first().value(QLatin1String("content"));
    return crewNotesFrom(content.isUndefined() || content.isNull() ? QString() : textForm(content));
}

} // namespace

OrderInstallationRepository::OrderInstallationRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<OrderInstallation> OrderInstallationRepository::fetchInstallation(QString order) const
{
    QCoro::Task<OrderTask> taskRequest =
        fetchNewestOrderTask(m_client, order, QStringLiteral("like"), titlePattern);
    const OrderTask task = co_await std::move(taskRequest);
    QCoro::Task<QList<QJsonObject>> commentRequest =
        m_client.getList(QStringLiteral("Comment"), commentQuery(order));
    const QList<QJsonObject> comments = co_await std::move(commentRequest);
    co_return OrderInstallation::from(task, notesOf(comments));
}

QCoro::Task<QJsonObject> OrderInstallationRepository::scheduleInstallation(QString installOn,
                                                                           QString installer,
                                                                           QString order) const
{
    const MethodParams params{{QStringLiteral("sales_order"), order},
                              {QStringLiteral("installer"), installer},
                              {QStringLiteral("install_on"), installOn}};
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, schedulePath, params);
    co_return co_await std::move(request);
}

QCoro::Task<QJsonObject>
OrderInstallationRepository::completeInstallation(std::optional<QString> notes, QString order) const
{
    MethodParams params{{QStringLiteral("sales_order"), order}};
    // Absent and empty notes both leave the parameter out. There is no trimming: " " is still
    // sent.
    if (notes && !notes->isEmpty())
        params = params.with(QStringLiteral("notes"), *notes);
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, completePath, params);
    co_return co_await std::move(request);
}

Provider<OrderInstallationRepository>
    orderInstallationRepositoryProvider("orderInstallationRepository", [](Ref &ref) {
        // Watching the client rebuilds the repository with it, and in turn reloads the
        // installations that watch this provider.
        return OrderInstallationRepository(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
