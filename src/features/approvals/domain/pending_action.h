#pragma once

#include "features/approvals/domain/action_preview.h"
#include "features/approvals/domain/pending_action_status.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// An action the server's assistant recorded and waits to have approved or rejected. Two are
// the same action when their names are equal.
struct PendingAction
{
    QString name;
    PendingActionStatus status = PendingActionStatus::pending;
    QString agentSkill; // what the agent wants to do; empty when the server sent none
    std::optional<QString> entityType;
    std::optional<QString> entityName;
    std::optional<QDateTime> expiry;
    std::optional<ActionPreview> preview;

    // Once the expiry has passed the action is shown as expired and offers no decision; one
    // without expiry never expires.
    bool isExpiredAt(const QDateTime &now) const { return expiry && now > *expiry; }
    // Pending and not expired: the user can still decide.
    bool isDecidableAt(const QDateTime &now) const
    {
        return status == PendingActionStatus::pending && !isExpiredAt(now);
    }
    // The record it is about: the type (when known) and the name; none without a name.
    std::optional<QString> entityLine() const;

    friend bool operator==(const PendingAction &a, const PendingAction &b)
    {
        return a.name == b.name;
    }
};

} // namespace tavrik
