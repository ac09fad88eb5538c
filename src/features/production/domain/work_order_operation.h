#pragma once

#include "features/production/domain/work_order_operation_status.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One step of a work order's routing, done at a workstation. Two operations are the same when
// their row names are.
struct WorkOrderOperation
{
    QString name;                     // the operation row
    std::optional<QString> operation; // the step's name: its title, and what a completion sends
    std::optional<QString> workstation;
    std::optional<QString> status; // the server's text, trimmed
    double completedQty = 0;
    double scrapQty = 0;
    double plannedMinutes = 0;
    std::optional<qint64> sequence;

    static WorkOrderOperation fromJson(const QJsonObject &row);

    WorkOrderOperationStatus statusEnum() const;
    // Completed, closed and cancelled operations take no further completion.
    bool canComplete() const;
    // The step's name, else the row's: what is shown, reported and sent.
    QString title() const;

    friend bool operator==(const WorkOrderOperation &a, const WorkOrderOperation &b)
    {
        return a.name == b.name;
    }
};

} // namespace tavrik
