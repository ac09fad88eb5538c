#include "features/production/domain/workstation_item.h"

#include "core/json/strict_json.h"

#include "core/json/json_numbers.h"
#include "core/json/loose_json.h"

namespace tavrik {

WorkstationItem WorkstationItem::fromJson(const QJsonObject &row)
{
    // A figure, number or text, is truncated ("7.9" and 7.9 are 7); one too large to hold is a
    // count that cannot be shown; anything else is no count at all.
    const QJsonValue waiting = row.value(QLatin1String("waiting"));
    const std::optional<qint64> count = looseTruncatedInteger(waiting);
    return {strictText(row, QStringLiteral("name")),
            count || jsonFigure(waiting) ? count : std::optional<qint64>(0)};
}

} // namespace tavrik
