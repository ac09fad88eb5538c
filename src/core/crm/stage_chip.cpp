/*
 * Turns a stored status into a chip; an empty status resolves to a nameless stage and yields none.
 */
#include "core/crm/stage_chip.h"

namespace tavrik {

std::optional<StageChip> stageChip(const StatusCatalog &catalog, const QString &status)
{
    const CrmStatus stage = catalog.resolve(status);
    if (stage.name.isEmpty())
        return std::nullopt;
    return StageChip{stage.name, statusIntentOf(stage.type)};
}

} // namespace tavrik
