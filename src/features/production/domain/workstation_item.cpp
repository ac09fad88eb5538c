#include "features/production/domain/workstation_item.h"

#include "core/json/strict_json.h"

#include "core/json/loose_json.h"

namespace tavrik {

WorkstationItem WorkstationItem::fromJson(const QJsonObject &row)
{
    // "7.5" as a text is no count at all, while the number 7.9 is 7; a number too large to hold
    // is a count that cannot be shown.
    const QJsonValue waiting = row.value(QLatin1String("waiting"));
    const std::optional<qint64> count = looseTruncatedInteger(waiting);
    return {strictText(row, QStringLiteral("name")),
            count || waiting.isDouble() ? count : std::optional<qint64>(0)};
}

} // namespace tavrik
