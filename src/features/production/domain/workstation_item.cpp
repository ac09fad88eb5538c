#include "features/production/domain/workstation_item.h"

#include "core/json/strict_json.h"

#include "core/json/loose_json.h"

namespace tavrik {

WorkstationItem WorkstationItem::fromJson(const QJsonObject &row)
{
    // "7.5" as a text is no count at all, while the number 7.9 is 7.
    return {strictText(row, QStringLiteral("name")),
            looseTruncatedInteger(row.value(QLatin1String("waiting"))).value_or(0)};
}

} // namespace tavrik
