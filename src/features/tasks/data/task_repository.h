#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/tasks/domain/work_task.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik {

// The open tasks on the company's server ("CRM Task") and their completion on the shop floor.
class TaskRepository
{
public:
    static constexpr int pageSize = 50;
    static inline const QString doctype = QStringLiteral("CRM Task");
    static inline const QString completeMethod =
        QStringLiteral("tavrik_manufacturing.shop_floor.complete_task");

    explicit TaskRepository(FrappeClient client);

    // The first 50 open tasks by due date; there is no further page. A row without a numeric
    // name fails the whole list.
    QCoro::Task<QList<WorkTask>> fetchPage() const;
    // Completes the task; the reply is not read.
    QCoro::Task<> complete(qint64 id) const;
    // What the completion of a task sends to completeMethod.
    static MethodParams completeParams(qint64 id);

    friend bool operator==(const TaskRepository &, const TaskRepository &) = default;

private:
    FrappeClient m_client;
};

extern Provider<TaskRepository> taskRepositoryProvider;

} // namespace tavrik
