/*
 * Builds the record's line; trimming drops the space left by a missing type.
 */
#include "features/approvals/domain/pending_action.h"

namespace tavrik {

std::optional<QString> PendingAction::entityLine() const
{
    if (!entityName)
        return std::nullopt;
    return (entityType.value_or(QString()) + u' ' + *entityName).trimmed();
}

} // namespace tavrik
