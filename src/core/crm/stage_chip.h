#pragma once

#include "core/crm/status_catalog.h"
#include "core/status/status_intent.h"

#include <optional>

namespace tavrik {

// The status chip of a CRM record (a lead, a deal) on its card and its page.
struct StageChip
{
    QString label;
    StatusIntent intent;

    friend bool operator==(const StageChip &, const StageChip &) = default;
};

// The stored stage resolved against its catalogue, in the colour of the stage's type (every
// stage is open while the catalogue is not loaded); none for a record without a stage.
std::optional<StageChip> stageChip(const StatusCatalog &catalog, const QString &status);

} // namespace tavrik
