/*
 * Maps positions to their wire ids, texts and chip colours, and maps wire ids or server roles back
 * to positions. One constant table, indexed by the enumeration value, feeds every lookup, so a
 * position's data stands in a single row. Input that matches nothing ends as shopFloor instead of
 * failing, which means callers can't tell an unknown id from a real shop-floor one by the result
 * alone.
 */
#include "features/team/domain/employee_position.h"

#include "l10n/app_localizations.h"

#include <QSet>

#include <utility>

namespace tavrik {

namespace {

using Text = QString (AppLocalizations::*)() const;

// One table row. The texts are held as pointers to AppLocalizations methods, not as strings, so
// the table stays constant while the language is chosen at each call.
struct PositionTraits
{
    // Must be lower-case and without outer blanks, since fromId compares it with text cleaned that
    // way.
    const char *id;
    Text name;
    Text description;
    StatusIntent intent;
};

using L = AppLocalizations;

// In the order of EmployeePosition::Value.
constexpr PositionTraits traits[EmployeePosition::count] = {
    {"manager", &L::teamPositionManager, &L::teamPositionManagerDescription, StatusIntent::info},
    {"measurer", &L::teamPositionMeasurer, &L::teamPositionMeasurerDescription, StatusIntent::info},
    {"designer", &L::teamPositionDesigner, &L::teamPositionDesignerDescription, StatusIntent::info},
    {"shop_manager", &L::teamPositionShopManager, &L::teamPositionShopManagerDescription,
     StatusIntent::neutral},
    {"cutter", &L::teamPositionCutter, &L::teamPositionCutterDescription, StatusIntent::neutral},
    {"edge_banding", &L::teamPositionEdgeBanding, &L::teamPositionEdgeBandingDescription,
     StatusIntent::neutral},
    {"cnc", &L::teamPositionCnc, &L::teamPositionCncDescription, StatusIntent::neutral},
    {"painter", &L::teamPositionPainter, &L::teamPositionPainterDescription, StatusIntent::neutral},
    {"assembler", &L::teamPositionAssembler, &L::teamPositionAssemblerDescription,
     StatusIntent::neutral},
    {"warehouse", &L::teamPositionWarehouse, &L::teamPositionWarehouseDescription,
     StatusIntent::warning},
    {"installer", &L::teamPositionInstaller, &L::teamPositionInstallerDescription,
     StatusIntent::warning},
    {"accountant", &L::teamPositionAccountant, &L::teamPositionAccountantDescription,
     StatusIntent::success},
    {"shop_floor", &L::teamPositionShopFloor, &L::teamPositionShopFloorDescription,
     StatusIntent::neutral},
    {"owner", &L::teamPositionOwner, &L::teamPositionOwnerDescription, StatusIntent::danger},
};

// The value is the row number: cnc is 6 and finds the seventh row. A member added to the
// enumeration needs its row at the same place. Were the last row left out, the table would still
// compile, with null pointers in it.
const PositionTraits &traitsOf(EmployeePosition position)
{
    return traits[position.value()];
}

} // namespace

const std::array<EmployeePosition, EmployeePosition::count> &EmployeePosition::values()
{
    // EmployeePosition has no default constructor, so the array can't be made empty and filled in
    // a loop. Instead the indices 0 to 13 are expanded into its initialisers, once, on the first
    // call.
    static const std::array<EmployeePosition, count> all =
        []<std::size_t... index>(std::index_sequence<index...>)
    {
        return std::array<EmployeePosition, count>{EmployeePosition(static_cast<Value>(index))...};
    }
    (std::make_index_sequence<count>());
    return all;
}

EmployeePosition EmployeePosition::fromId(const std::optional<QString> &id)
{
    if (!id)
        return shopFloor;
    // " Shop_Manager " becomes "shop_manager" and matches its row; "ShopManager" becomes
    // "shopmanager", which no row has, and is caught by the extra spellings below.
    const QString wire = id->toLower().trimmed();
    for (const EmployeePosition position : values())
        if (wire == QLatin1String(traitsOf(position).id))
            return position;
    if (wire == QLatin1String("shopmanager"))
        return shopManager;
    if (wire == QLatin1String("edgebanding"))
        return edgeBanding;
    return shopFloor; // "shopfloor" and every other text
}

EmployeePosition EmployeePosition::fromRoles(const QStringList &roles)
{
    const QSet<QString> held(roles.cbegin(), roles.cend());
    const auto holds = [&held](const char *role) { return held.contains(QLatin1String(role)); };
    // The order of the tests decides for users with several roles. Sales User with Stock User
    // gives manager, because sales is tested before stock; adding Manufacturing User gives
    // shopFloor, because that pair is tested earlier still.
    if (holds("System Manager") || holds("Tavrik Admin"))
        return owner;
    // Machines and stock together are a shop-floor worker, not a warehouse keeper.
    if (holds("Manufacturing User") && holds("Stock User"))
        return shopFloor;
    if (holds("Sales Manager") || holds("Sales User"))
        return manager;
    if (holds("Accounts User") || holds("Accounts Manager"))
        return accountant;
    // Reached with Manufacturing User only when Stock User is absent, so Manufacturing User with
    // Stock Manager still gives warehouse.
    if (holds("Stock User") || holds("Stock Manager"))
        return warehouse;
    return shopFloor;
}

QString EmployeePosition::id() const
{
    return QString::fromLatin1(traitsOf(*this).id);
}

QString EmployeePosition::localizedName(const AppLocalizations &l10n) const
{
    // Calls the method the row points to on the given l10n, so nothing is cached and a new
    // language takes effect at the next call.
    return (l10n.*traitsOf(*this).name)();
}

QString EmployeePosition::localizedDescription(const AppLocalizations &l10n) const
{
    return (l10n.*traitsOf(*this).description)();
}

StatusIntent EmployeePosition::chipIntent() const
{
    return traitsOf(*this).intent;
}

} // namespace tavrik
