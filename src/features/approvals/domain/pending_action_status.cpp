/*
 * Converts statuses to and from the server's text and gives each one its display intent. Reading
 * compares against the writer's own texts, so the two directions cannot drift apart.
 */
#include "features/approvals/domain/pending_action_status.h"

#include <array>

namespace tavrik {

namespace {
// Reading tries just these members: one added to the enum but not here would read as pending.
constexpr std::array statuses{PendingActionStatus::pending, PendingActionStatus::approved,
                              PendingActionStatus::rejected, PendingActionStatus::expired};
} // namespace

PendingActionStatus pendingActionStatusFromWire(const std::optional<QString> &text)
{
    if (!text)
        return PendingActionStatus::pending;
    for (const PendingActionStatus status : statuses) {
        // The match is exact, case included: "approved" finds no member and ends as pending.
        if (pendingActionStatusWire(status) == *text)
            return status;
    }
    return PendingActionStatus::pending;
}

QString pendingActionStatusWire(PendingActionStatus status)
{
    switch (status) {
    case PendingActionStatus::pending:
        return QStringLiteral("Pending");
    case PendingActionStatus::approved:
        return QStringLiteral("Approved");
    case PendingActionStatus::rejected:
        return QStringLiteral("Rejected");
    case PendingActionStatus::expired:
        return QStringLiteral("Expired");
    }
    // Reached only by a value outside the enum's members.
    return {};
}

StatusIntent pendingActionStatusIntent(PendingActionStatus status)
{
    switch (status) {
    case PendingActionStatus::pending:
        return StatusIntent::warning;
    case PendingActionStatus::approved:
        return StatusIntent::success;
    case PendingActionStatus::rejected:
        return StatusIntent::danger;
    case PendingActionStatus::expired:
        return StatusIntent::neutral;
    }
    return StatusIntent::neutral;
}

} // namespace tavrik
