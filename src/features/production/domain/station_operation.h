#pragma once

#include "features/production/domain/work_order_operation.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// An operation waiting at a workstation. Two are the same when their row names are.
struct StationOperation
{
    QString name;
    QString workOrder;
    std::optional<QString> operation; // the step's name: the card's title
    std::optional<QString> status;
    double completedQty = 0;
    double plannedMinutes = 0;
    std::optional<qint64> sequence;
    std::optional<QString> item;
    std::optional<QString> itemName;
    double orderQty = 0;
    std::optional<QString> dueOn; // shown as the server wrote it, never parsed

    // A present `name` or `work_order` that is not text fails the read with JsonTypeError.
    static StationOperation fromJson(const QJsonObject &row);

    // The operation as the completion dialog takes it; the queue card hands over the work
    // order and its quantity beside it.
    WorkOrderOperation toWorkOrderOperation() const;

    friend bool operator==(const StationOperation &a, const StationOperation &b)
    {
        return a.name == b.name;
    }
};

inline size_t qHash(const StationOperation &operation, size_t seed = 0)
{
    return qHash(operation.name, seed);
}

} // namespace tavrik
