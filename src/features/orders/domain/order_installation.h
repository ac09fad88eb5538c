#pragma once

#include "core/json/loose_date.h"
#include "core/status/status_intent.h"
#include "features/orders/domain/order_task.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// Where the fitting of an order's furniture stands.
enum class OrderInstallationStatus { notScheduled, scheduled, completed };

OrderInstallationStatus orderInstallationStatusOf(OrderTaskStage stage);
OrderInstallationStatus orderInstallationStatusFromTask(const std::optional<QString> &status);
QString orderInstallationStatusLabel(OrderInstallationStatus status, const AppLocalizations &l10n);
StatusIntent intentOf(OrderInstallationStatus status);

// The crew's notes of an installation comment: the text after "TAVRIK:", "монтаж" and one dash
// (em dash, en dash or hyphen), trimmed; a text without that prefix is kept whole. None when
// nothing is left.
std::optional<QString> crewNotesFrom(const QString &content);

// The installation of an order: its task and the crew's notes.
struct OrderInstallation
{
    std::optional<QString> assignedTo;
    std::optional<LooseDate> dueDate;
    OrderInstallationStatus status = OrderInstallationStatus::notScheduled;
    std::optional<QString> crewNotes;

    static OrderInstallation from(const OrderTask &task, std::optional<QString> crewNotes);

    // Due and not completed by `now`; a date alone lasts through its day.
    bool isLateAt(const QDateTime &now) const;

    friend bool operator==(const OrderInstallation &, const OrderInstallation &) = default;
};

} // namespace tavrik
