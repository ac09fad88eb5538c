#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// What an attention item of the home dashboard asks of the user.
enum class AttentionKind {
    pendingAction, // a pending action awaits the user's decision
    overdueTask,   // a task of the user is overdue
};

// The member whose wire string ("pending_action", "overdue_task") is exactly the text; none for
// any other text: an item of a kind this version does not know is left out.
std::optional<AttentionKind> attentionKindFromWire(const QString &text);
QString wireOf(AttentionKind kind);

} // namespace tavrik
