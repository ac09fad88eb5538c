/*
 * Maps attention kinds to their wire strings and back. The reverse lookup compares the text with
 * wireOf() of each listed kind, so a new kind needs a place in both the loop's list and the
 * switch.
 */
#include "features/dashboard/domain/attention_kind.h"

namespace tavrik {

std::optional<AttentionKind> attentionKindFromWire(const QString &text)
{
    for (const AttentionKind kind : {AttentionKind::pendingAction, AttentionKind::overdueTask}) {
        if (text == wireOf(kind))
            return kind;
    }
    return std::nullopt;
}

QString wireOf(AttentionKind kind)
{
    switch (kind) {
    case AttentionKind::pendingAction:
        return QStringLiteral("pending_action");
    case AttentionKind::overdueTask:
        return QStringLiteral("overdue_task");
    }
    return {};
}

} // namespace tavrik
