/*
 * Turns a server record into a Customer, replacing a missing name with a fallback and leaving
 * other unreadable values empty, and hashes customers by document name.
 */
#include "features/customers/domain/customer.h"

#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include <QHashFunctions>

namespace tavrik {

Customer Customer::fromJson(const QJsonObject &json)
{
    Customer customer;
    // Never refused: without a name that can be text (absent, null, a list) it is "null".
    customer.name =
        scalarTextForm(json.value(QLatin1String("name"))).value_or(QStringLiteral("null"));
    // Needs customer.name to be set first: a record with the name "A-1" and no organization_name
    // gets "A-1" for both.
    customer.organizationName =
        looseText(json.value(QLatin1String("organization_name"))).value_or(customer.name);
    customer.industry = looseText(json.value(QLatin1String("industry")));
    customer.territory = looseText(json.value(QLatin1String("territory")));
    customer.website = looseText(json.value(QLatin1String("website")));
    customer.noOfEmployees = looseText(json.value(QLatin1String("no_of_employees")));
    customer.annualRevenue = looseNumber(json.value(QLatin1String("annual_revenue")));
    customer.currency = looseText(json.value(QLatin1String("currency")));
    customer.modified = looseDateTime(json.value(QLatin1String("modified")));
    return customer;
}

size_t qHash(const Customer &customer, size_t seed)
{
    // Equality compares just the name, so the hash must too; adding another field could give equal
    // customers different hashes and break QHash and QSet lookups.
    return qHash(customer.name, seed);
}

} // namespace tavrik
