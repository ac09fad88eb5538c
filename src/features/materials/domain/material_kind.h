#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// A sheet material (board) or edge banding.
enum class MaterialKind { board, edge };

QString wireOf(MaterialKind kind);
// Exactly "edge" is an edge; any other text, and none, is a board.
MaterialKind materialKindFromString(const std::optional<QString> &text);

} // namespace tavrik
