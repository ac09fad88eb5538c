#pragma once

#include "core/state/notifier_provider.h"
#include "features/hardware/domain/hardware_filter.h"

namespace tavrik {

// The filter of the hardware list. Kept for the run, also across sessions.
class HardwareFilterNotifier : public Notifier<HardwareFilter>
{
public:
    HardwareFilter build(Ref &ref) override;

    // Trimmed; nothing left clears the search.
    void setQuery(const QString &text);
    // None clears the kind; any kind but hinge also clears the overlay.
    void setHardwareType(std::optional<HardwareType> type);
    void setOverlay(std::optional<HingeOverlay> overlay);
    void clear();
};

extern NotifierProvider<HardwareFilterNotifier> hardwareFilterProvider;

} // namespace tavrik
