#pragma once

#include "core/status/status_intent.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tavrik {

class AppLocalizations;

// The position an employee holds. The server reports it as a wire id; where it reports none, it
// is derived from the user's server roles. Used like an enumeration (`EmployeePosition::cnc`),
// with the wire id, the names and the chip colour of each member.
class EmployeePosition
{
public:
    enum Value {
        manager,
        measurer,
        designer,
        shopManager,
        cutter,
        edgeBanding,
        cnc,
        painter,
        assembler,
        warehouse,
        installer,
        accountant,
        shopFloor,
        owner,
    };
    static constexpr int count = owner + 1;

    constexpr EmployeePosition(Value value)
        : m_value(value)
    {
    }

    // Every position, in the order above.
    static const std::array<EmployeePosition, count> &values();

    // The position of a wire id, compared trimmed and lower-cased (also "shopmanager",
    // "edgebanding" and "shopfloor"); shopFloor for anything else, an absent id included.
    static EmployeePosition fromId(const std::optional<QString> &id);
    // The position the server roles grant (names compared exactly); shopFloor by default.
    static EmployeePosition fromRoles(const QStringList &roles);

    constexpr Value value() const { return m_value; }
    constexpr operator Value() const { return m_value; }

    // The wire id: "manager", "shop_manager", "edge_banding", …
    QString id() const;
    QString localizedName(const AppLocalizations &l10n) const;
    QString localizedDescription(const AppLocalizations &l10n) const;
    // The colour of an active member's chip.
    StatusIntent chipIntent() const;

private:
    Value m_value;
};

} // namespace tavrik
