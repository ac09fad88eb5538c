#pragma once

#include "core/json/loose_date.h"
#include "core/status/status_intent.h"
#include "features/orders/domain/order_task.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// Where the drawing work of an order stands.
enum class OrderDesignStatus { notAssigned, assigned, delivered };

OrderDesignStatus orderDesignStatusOf(OrderTaskStage stage);
// The status of a task status text: missing or blank → notAssigned; done, completed or
// delivered (trimmed, any case) → delivered; anything else → assigned.
OrderDesignStatus orderDesignStatusFromTask(const std::optional<QString> &status);
QString orderDesignStatusLabel(OrderDesignStatus status, const AppLocalizations &l10n);
StatusIntent intentOf(OrderDesignStatus status);

// One drawing file attached to the order.
struct OrderDesignAttachment
{
    QString name;
    QString fileName;

    // From a File row or the reply of a file creation; numbers and flags are taken in their
    // text form, a list or a map as absent; `file_name` falls back to `name`.
    static OrderDesignAttachment fromJson(const QJsonObject &json);

    friend bool operator==(const OrderDesignAttachment &, const OrderDesignAttachment &) = default;
};

// The design of an order: its task and the files attached to the order, newest first.
struct OrderDesign
{
    std::optional<QString> assignedTo;
    std::optional<LooseDate> dueDate;
    OrderDesignStatus status = OrderDesignStatus::notAssigned;
    QList<OrderDesignAttachment> attachments;

    static OrderDesign from(const OrderTask &task, QList<OrderDesignAttachment> attachments);

    // Due and not accepted by `now`; a date alone lasts through its day.
    bool isLateAt(const QDateTime &now) const;

    friend bool operator==(const OrderDesign &, const OrderDesign &) = default;
};

} // namespace tavrik
