/*
 * Registers one description for each of three repository paths, tying the path to the name of a
 * command field, a title and a glyph.
 */
#include "features/warehouse/presentation/receiving_command_descriptions.h"

#include "core/design/theme/glyphs.h"
#include "features/outbox/presentation/queued_command_text.h"
#include "features/warehouse/data/receiving_repository.h"

namespace tavrik {

void describeReceivingCommands(QueuedCommandDescriptions &descriptions)
{
    descriptions.add(
        ReceivingRepository::receivePath,
        describedBy({"purchase_order", &AppLocalizations::outboxReceiveTitle, glyph::warehouse}));
    // This entry alone names a second field, "supplier", with a detail text of its own.
    descriptions.add(
        ReceivingRepository::orderPath,
        describedBy({"material_request", &AppLocalizations::outboxPurchaseOrderTitle,
                     glyph::warehouse, "supplier", &AppLocalizations::outboxSupplierDetail}));
    descriptions.add(
        ReceivingRepository::shipPath,
        describedBy({"sales_order", &AppLocalizations::outboxDeliveryTitle, glyph::handshake}));
}

} // namespace tavrik
