/*
 * Turns an order's CRM task and its attached files into the design shown for the order. The stage
 * worked out by OrderTask decides the design status, and the status in turn decides the label, the
 * colour intent and whether the design can be late. Attachments are read leniently from JSON, so
 * an odd field type does not fail the read.
 */
#include "features/orders/domain/order_design.h"

#include "core/json/loose_json.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

// A text, number or flag in its text form; empty for anything else (a list is no file name).
QString textOrEmpty(const QJsonValue &value)
{
    return scalarTextForm(value).value_or(QString());
}

} // namespace

// The mapping is one to one: none, open and done become notAssigned, assigned and delivered. A new
// stage needs its own case here, or it falls through to notAssigned.
OrderDesignStatus orderDesignStatusOf(OrderTaskStage stage)
{
    switch (stage) {
    case OrderTaskStage::none:
        return OrderDesignStatus::notAssigned;
    case OrderTaskStage::open:
        return OrderDesignStatus::assigned;
    case OrderTaskStage::done:
        return OrderDesignStatus::delivered;
    }
    return OrderDesignStatus::notAssigned;
}

// Goes through orderTaskStageOf so that a raw status text and a task row are judged by the same
// rules.
OrderDesignStatus orderDesignStatusFromTask(const std::optional<QString> &status)
{
    return orderDesignStatusOf(orderTaskStageOf(status));
}

QString orderDesignStatusLabel(OrderDesignStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case OrderDesignStatus::notAssigned:
        return l10n.orderDesignNotAssigned();
    case OrderDesignStatus::assigned:
        return l10n.orderDesignInProgress();
    case OrderDesignStatus::delivered:
        return l10n.orderDesignAccepted();
    }
    return {};
}

StatusIntent intentOf(OrderDesignStatus status)
{
    switch (status) {
    case OrderDesignStatus::notAssigned:
        return StatusIntent::info;
    case OrderDesignStatus::assigned:
        return StatusIntent::warning;
    case OrderDesignStatus::delivered:
        return StatusIntent::success;
    }
    return StatusIntent::info;
}

OrderDesignAttachment OrderDesignAttachment::fromJson(const QJsonObject &json)
{
    OrderDesignAttachment attachment;
    attachment.name = textOrEmpty(json.value(QLatin1String("name")));
    // With no usable file_name, a row named "a1b2" gets "a1b2" as its file name too. The name must
    // therefore be read first.
    attachment.fileName =
        scalarTextForm(json.value(QLatin1String("file_name"))).value_or(attachment.name);
    return attachment;
}

OrderDesign OrderDesign::from(const OrderTask &task, QList<OrderDesignAttachment> attachments)
{
    OrderDesign design;
    design.assignedTo = task.assignedTo;
    design.dueDate = task.dueDate;
    design.status = orderDesignStatusOf(task.stage);
    design.attachments = std::move(attachments);
    return design;
}

// A design without a due date, or one already delivered, is not late whatever the time. The check
// on dueDate has to come before it is dereferenced.
bool OrderDesign::isLateAt(const QDateTime &now) const
{
    return dueDate && status != OrderDesignStatus::delivered && isDuePassed(*dueDate, now);
}

} // namespace tavrik
