/*
 * Reads one work instruction from JSON and shortens an answer time to a single unit for display.
 */
#include "features/operations/domain/work_instruction_row.h"

#include "core/json/strict_json.h"

namespace tavrik {

WorkInstructionRow WorkInstructionRow::fromJson(const QJsonObject &json)
{
    WorkInstructionRow row;
    row.name = strictText(json, QStringLiteral("name"));
    row.owner = strictText(json, QStringLiteral("owner"));
    row.employeeUser = strictText(json, QStringLiteral("employee_user"));
    row.instruction = strictText(json, QStringLiteral("instruction"));
    row.status = strictText(json, QStringLiteral("status"));
    row.channel = strictTextOrNone(json, QStringLiteral("channel"));
    row.salesOrder = strictTextOrNone(json, QStringLiteral("sales_order"));
    row.dueDate = strictTextOrNone(json, QStringLiteral("due_date"));
    row.response = strictTextOrNone(json, QStringLiteral("response"));
    // Stays empty when there is no value, so a missing time is not mistaken for an answer after 0
    // seconds.
    row.responseSeconds = strictTruncatedInteger(json, QStringLiteral("response_seconds"));
    // Read for the type check alone; the values are dropped.
    for (const char *key : {"work_order", "company"})
        strictTextOrNone(json, QLatin1String(key));
    return row;
}

QString elapsedText(qint64 seconds)
{
    if (seconds < 60)
        return QString::number(seconds) + QLatin1Char('s');
    // The division drops the remainder and never rounds up: 119 seconds give "1m", 3599 give "59m"
    // and 7199 give "1h".
    if (seconds < 3600)
        return QString::number(seconds / 60) + QLatin1Char('m');
    return QString::number(seconds / 3600) + QLatin1Char('h');
}

} // namespace tavrik
