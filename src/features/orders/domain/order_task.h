#pragma once

#include "core/json/loose_date.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// How far a CRM task of an order has come: none without a task or a status, done for "done",
// "completed" or "delivered" (trimmed, any case), open for any other status.
enum class OrderTaskStage { none, open, done };

OrderTaskStage orderTaskStageOf(const std::optional<QString> &status);

// Whether a due date has passed at `now`. A date without a time lasts through the end of that
// local day, so a task due today is not overdue before tomorrow.
bool isDuePassed(const LooseDate &due, const QDateTime &now);

// What the order sections keep of a CRM task row: to whom it went, when it is due and its
// stage. No row reads as no task.
struct OrderTask
{
    std::optional<QString> assignedTo; // the user id as sent, untrimmed
    std::optional<LooseDate> dueDate;
    OrderTaskStage stage = OrderTaskStage::none;

    static OrderTask fromRow(const std::optional<QJsonObject> &row);
};

// The date a task is given when it is assigned: "yyyy-MM-dd".
QString taskDayText(const QDate &day);

} // namespace tavrik
