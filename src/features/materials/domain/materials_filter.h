#pragma once

#include "features/materials/domain/material_kind.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the materials list shows: a search, a thickness in whole millimetres, a colour family
// and a kind, each optional.
struct MaterialsFilter
{
    std::optional<QString> query;
    std::optional<int> thickness;
    std::optional<QString> colorFamily;
    std::optional<MaterialKind> kind;

    bool isFiltered() const
    {
        return (query && !query->trimmed().isEmpty()) || thickness ||
               (colorFamily && !colorFamily->trimmed().isEmpty()) || kind;
    }

    friend bool operator==(const MaterialsFilter &, const MaterialsFilter &) = default;
};

} // namespace tavrik
