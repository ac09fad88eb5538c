/*
 * Reads a lead out of a server's JSON object and gives it a display name and a hash. The fields go
 * through shared loose readers, apart from the status, which has its own stricter one here.
 * Equality and hash rest on the name alone, so two leads read without a usable name both become
 * "null" and count as the same lead.
 */
#include "features/leads/domain/lead.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include <QHashFunctions>

namespace tavrik {

namespace {

// An absent or null status becomes the empty string; a number, flag, list or object throws, so a
// status of 5 stops fromJson.
QString stageOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined())
        return {};
    throw JsonTypeError("a lead's status is neither text nor null");
}

} // namespace

Lead Lead::fromJson(const QJsonObject &json)
{
    Lead lead;
    // Never refused: without a name that can be text (absent, null, a list) it is "null".
    lead.name = scalarTextForm(json.value(QLatin1String("name"))).value_or(QStringLiteral("null"));
    lead.status = stageOf(json.value(QLatin1String("status")));
    lead.leadName = looseText(json.value(QLatin1String("lead_name")));
    lead.organization = looseText(json.value(QLatin1String("organization")));
    lead.mobileNo = looseText(json.value(QLatin1String("mobile_no")));
    lead.email = looseText(json.value(QLatin1String("email")));
    lead.source = looseText(json.value(QLatin1String("source")));
    lead.converted = looseFlag(json.value(QLatin1String("converted")));
    lead.modified = looseDateTime(json.value(QLatin1String("modified")));
    lead.jobTitle = looseText(json.value(QLatin1String("job_title")));
    lead.industry = looseText(json.value(QLatin1String("industry")));
    lead.territory = looseText(json.value(QLatin1String("territory")));
    lead.leadOwner = looseText(json.value(QLatin1String("lead_owner")));
    lead.website = looseText(json.value(QLatin1String("website")));
    return lead;
}

QString Lead::displayName() const
{
    // Only presence is tested: a candidate holding an empty text would still win.
    for (const std::optional<QString> &candidate : {leadName, organization, mobileNo, email}) {
        if (candidate)
            return *candidate;
    }
    return name;
}

size_t qHash(const Lead &lead, size_t seed)
{
    // Must use the same field as operator==, since equal leads have to hash alike.
    return qHash(lead.name, seed);
}

} // namespace tavrik
