/*
 * Reads an offered position from loosely typed JSON and finds the texts to show for it. A position
 * the application doesn't know stays usable, shown by its raw id and its roles.
 */
#include "features/team/domain/position_option.h"

#include "core/json/loose_json.h"
#include "features/team/domain/employee_position.h"

#include <QJsonArray>

namespace tavrik {

PositionOption PositionOption::fromJson(const QJsonObject &json)
{
    PositionOption option;
    option.id = jsonTextForm(json.value(QLatin1String("position"))).value_or(QString()).trimmed();
    const QJsonValue roles = json.value(QLatin1String("roles"));
    // Anything but an array leaves the roles empty. An entry without a text form is kept as
    // "null", so the list keeps its length.
    if (roles.isArray())
        for (const QJsonValue &role : roles.toArray())
            option.roles.append(jsonTextForm(role).value_or(QStringLiteral("null")));
    return option;
}

// "cutter" is known at once; "welder" falls back to shopFloor, matches neither spelling and is
// therefore unknown.
bool PositionOption::isKnownPosition() const
{
    // Every unknown text reads as the shop floor, so only its own two spellings are that.
    return EmployeePosition::fromId(id) != EmployeePosition::shopFloor ||
           id == QLatin1String("shop_floor") || id == QLatin1String("shopfloor");
}

QString PositionOption::localizedName(const AppLocalizations &l10n) const
{
    return isKnownPosition() ? EmployeePosition::fromId(id).localizedName(l10n) : id;
}

QString PositionOption::localizedDescription(const AppLocalizations &l10n) const
{
    return isKnownPosition() ? EmployeePosition::fromId(id).localizedDescription(l10n)
                             : roles.join(QStringLiteral(", "));
}

} // namespace tavrik
