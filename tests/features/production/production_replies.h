/*
 * Builds JSON rows with fixed values, in which the caller names just the fields a test tells rows
 * apart by, and wraps lists of them in the reply envelope. The values are tied to what the tests
 * expect on screen, such as "4 / 10" for the quantities, so changing one here changes those
 * expectations. A test that needs another value edits the returned object, which is its own copy.
 */
#pragma once

// Replies of the production queries as the server writes them, for the tests of the
// production data and of the screens built on it.

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

inline QJsonObject workOrderRow(const QString &name, const QString &status = "In Process")
{
    // The planned end, 1 May 2024, lies before the 10 May on which the screen tests stop their
    // clock, so a row still in process counts as late.
    return {{"name", name},
            {"status", status},
            {"qty", 10},
            {"produced_qty", 4},
            {"production_item", "KITCH-01"},
            {"item_name", "Кухня «Алма» 2,4 м"},
            {"originating_deal", "CRM-DEAL-2024-0007"},
            {"sales_order", "SO-2024-0042"},
            {"planned_end_date", "2024-05-01"},
            {"actual_end_date", QJsonValue::Null},
            {"wip_warehouse", "Цех - T"},
            {"fg_warehouse", "Готовая продукция - T"},
            {"bom_no", "BOM-KITCH-01-001"}};
}

inline QJsonObject operationRow(const QString &name, const QString &operation,
                                const QString &status = "Pending")
{
    return {{"name", name},
            {"operation", operation},
            {"workstation", "Раскрой"},
            {"status", status},
            {"completed_qty", 3},
            {"scrap_qty", 0},
            {"planned_minutes", 45.5},
            {"sequence", 1}};
}

inline QJsonObject workstationRow(const QString &name, int waiting)
{
    return {{"name", name}, {"waiting", waiting}};
}

inline QJsonObject stationOperationRow(const QString &name, const QString &workOrder)
{
    return {{"name", name},
            {"work_order", workOrder},
            {"operation", "Кромка"},
            {"status", "Work In Progress"},
            {"completed_qty", 3},
            {"planned_minutes", 30},
            {"sequence", 2},
            {"item", "KITCH-01"},
            {"item_name", "Кухня «Алма» 2,4 м"},
            {"order_qty", 10},
            {"due_on", "2025-03-01"}};
}

// {"message": {key: rows}}, as every production query answers.
inline QJsonObject listReply(const QString &key, const QJsonArray &rows)
{
    // For example, the key "orders" with two rows gives {"message": {"orders": [row, row]}}.
    return {{"message", QJsonObject{{key, rows}}}};
}

} // namespace tavrik::test
