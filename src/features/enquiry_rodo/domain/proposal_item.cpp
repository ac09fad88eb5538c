/*
 * Builds the JSON object for one proposal line; a description of blanks only, such as "  ", trims
 * to nothing and leaves its key out.
 */
#include "features/enquiry_rodo/domain/proposal_item.h"

namespace tavrik {

OrderedJson ProposalItem::wireForm() const
{
    OrderedJson wire;
    wire.insert(QStringLiteral("item_code"), itemCode.trimmed());
    wire.insert(QStringLiteral("qty"), qty);
    wire.insert(QStringLiteral("rate"), rate);
    const QString trimmedDescription = description.trimmed();
    if (!trimmedDescription.isEmpty())
        wire.insert(QStringLiteral("description"), trimmedDescription);
    return wire;
}

} // namespace tavrik
