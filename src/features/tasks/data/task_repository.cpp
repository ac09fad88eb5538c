/*
 * Translates between the server's task documents and WorkTask: one list request for the open tasks
 * and one method call to complete a task, each awaited with a copy of the client in its own frame.
 */
#include "features/tasks/data/task_repository.h"

#include "core/api/http_client_providers.h"
#include "features/tasks/domain/task_status.h"

#include <QJsonArray>

namespace tavrik {

namespace {

const QStringList listFields{
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("status"),
    QStringLiteral("priority"),
    QStringLiteral("due_date"),
    QStringLiteral("assigned_to"),
    QStringLiteral("reference_doctype"),
    QStringLiteral("reference_docname"),
};

} // namespace

TaskRepository::TaskRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<WorkTask>> TaskRepository::fetchPage() const
{
    // The server does the filtering, so tasks in other states do not use up places on the single
    // page.
    const QList<FrappeFilter> filters{{QStringLiteral("status"), QStringLiteral("in"),
                                       QJsonArray::fromStringList(openTaskStatusWires())}};
    const FrappeQuery query(listFields, filters, QStringLiteral("due_date asc"), 0, pageSize);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    QList<WorkTask> tasks;
    tasks.reserve(rows.size());
    for (const QJsonObject &row : rows)
        tasks.append(WorkTask::fromJson(row));
    co_return tasks;
}

QCoro::Task<> TaskRepository::complete(qint64 id) const
{
    // Copied into the frame for the same reason as in fetchPage.
    const FrappeClient client = m_client;
    auto request = client.callMethod(completeMethod, completeParams(id), true);
    co_await std::move(request);
}

// Shared by the direct call and the outbox, so a queued completion carries the same parameters as
// an immediate one.
MethodParams TaskRepository::completeParams(qint64 id)
{
    // The task goes as a JSON number: the method refuses a text.
    return MethodParams{{QStringLiteral("task"), QJsonValue(id)}};
}

// A new client makes a new repository, which in turn makes the tasks controller build again.
Provider<TaskRepository> taskRepositoryProvider("taskRepository", [](Ref &ref) {
    return TaskRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
