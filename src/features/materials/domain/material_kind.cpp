/*
 * Maps a material's kind to its wire word and back; what wireOf gives reads back as the same kind.
 */
#include "features/materials/domain/material_kind.h"

namespace tavrik {

QString wireOf(MaterialKind kind)
{
    return kind == MaterialKind::edge ? QStringLiteral("edge") : QStringLiteral("board");
}

MaterialKind materialKindFromString(const std::optional<QString> &text)
{
    return text == QLatin1String("edge") ? MaterialKind::edge : MaterialKind::board;
}

} // namespace tavrik
