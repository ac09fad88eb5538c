/*
 * Reduces a CRM task row to its assignee, due date and stage, and supplies the lateness rule and
 * day format that go with such tasks. The design and installation sections build their own
 * statuses on this stage, so a change to the accepted status words affects both.
 */
#include "features/orders/domain/order_task.h"

#include "core/json/loose_json.h"

namespace tavrik {

OrderTaskStage orderTaskStageOf(const std::optional<QString> &status)
{
    if (!status)
        return OrderTaskStage::none;
    const QString stage = status->trimmed().toLower();
    if (stage.isEmpty())
        return OrderTaskStage::none;
    if (stage == QLatin1String("done") || stage == QLatin1String("completed") ||
        stage == QLatin1String("delivered"))
        return OrderTaskStage::done;
    return OrderTaskStage::open;
}

bool isDuePassed(const LooseDate &due, const QDateTime &now)
{
    // A task due on 10 May without a time passes at the start of 11 May; one due at 14:00 passes
    // just after 14:00, not at it.
    if (due.dateOnly)
        return now >= due.at.date().addDays(1).startOfDay();
    return now > due.at;
}

OrderTask OrderTask::fromRow(const std::optional<QJsonObject> &row)
{
    OrderTask task;
    if (!row)
        return task;
    const QJsonValue assigned = row->value(QLatin1String("assigned_to"));
    if (assigned.isString())
        task.assignedTo = assigned.toString();
    task.dueDate = looseDate(row->value(QLatin1String("due_date")));
    const QJsonValue status = row->value(QLatin1String("status"));
    // A status that is not a text is treated like a missing one and gives stage none.
    task.stage =
        orderTaskStageOf(status.isString() ? std::optional(status.toString()) : std::nullopt);
    return task;
}

QString taskDayText(const QDate &day)
{
    // Zero padding keeps the width fixed: 5 March 2025 becomes "2025-03-05".
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

} // namespace tavrik
