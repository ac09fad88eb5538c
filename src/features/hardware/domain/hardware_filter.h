#pragma once

#include "features/hardware/domain/hardware_kinds.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the hardware list shows: a search (kept trimmed, never blank), a kind and, for hinges,
// an overlay.
struct HardwareFilter
{
    std::optional<QString> query;
    std::optional<HardwareType> hardwareType;
    std::optional<HingeOverlay> overlay;

    bool isFiltered() const
    {
        return (query && !query->trimmed().isEmpty()) || hardwareType || overlay;
    }

    // A raised flag empties its field; else a given value replaces it; else it stays.
    HardwareFilter copyWith(std::optional<QString> newQuery = std::nullopt,
                            std::optional<HardwareType> newType = std::nullopt,
                            std::optional<HingeOverlay> newOverlay = std::nullopt,
                            bool clearQuery = false, bool clearHardwareType = false,
                            bool clearOverlay = false) const
    {
        HardwareFilter next = *this;
        if (clearQuery)
            next.query.reset();
        else if (newQuery)
            next.query = std::move(newQuery);
        if (clearHardwareType)
            next.hardwareType.reset();
        else if (newType)
            next.hardwareType = newType;
        if (clearOverlay)
            next.overlay.reset();
        else if (newOverlay)
            next.overlay = newOverlay;
        return next;
    }

    friend bool operator==(const HardwareFilter &, const HardwareFilter &) = default;
};

} // namespace tavrik
