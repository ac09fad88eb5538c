/*
 * Maps a stage kind to its wire text and its display intent, and wire text back to a kind, all
 * from one table.
 */
#include "core/crm/crm_status_type.h"

#include <array>

namespace tavrik {

namespace {

struct Member
{
    CrmStatusType type;
    const char *wire;
    StatusIntent intent;
};

// The rows must keep the order of the enum, because memberOf uses the enum value as the index:
// onHold has the value 2 and so reads the third row.
constexpr std::array<Member, 5> members{{
    {CrmStatusType::open, "Open", StatusIntent::neutral},
    {CrmStatusType::ongoing, "Ongoing", StatusIntent::info},
    {CrmStatusType::onHold, "On Hold", StatusIntent::warning},
    {CrmStatusType::won, "Won", StatusIntent::success},
    {CrmStatusType::lost, "Lost", StatusIntent::danger},
}};

const Member &memberOf(CrmStatusType type)
{
    return members[static_cast<std::size_t>(type)];
}

} // namespace

QString crmStatusTypeWire(CrmStatusType type)
{
    return QString::fromLatin1(memberOf(type).wire);
}

CrmStatusType crmStatusTypeFromWire(const std::optional<QString> &text)
{
    if (!text)
        return CrmStatusType::open;
    for (const Member &member : members) {
        if (*text == QLatin1String(member.wire))
            return member.type;
    }
    return CrmStatusType::open;
}

StatusIntent statusIntentOf(CrmStatusType type)
{
    return memberOf(type).intent;
}

} // namespace tavrik
