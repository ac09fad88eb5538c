#include "features/deals/domain/deal.h"

#include "core/json/format_failure.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include <QHashFunctions>

namespace tavrik {

namespace {

// A text, number or flag in its text form (5 is "5", true is "true"), trimmed; nothing when
// empty. A list or a map is no text.
std::optional<QString> textOf(const QJsonValue &value)
{
    return filledTextForm(value);
}

// A date that is missing, empty or not readable by parseLooseDate gives nothing, so one bad date
// does not cost the whole deal.
std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const std::optional<QString> text = textOf(value);
    if (!text)
        return std::nullopt;
    const std::optional<LooseDate> date = parseLooseDate(*text);
    if (!date)
        return std::nullopt;
    return date->at;
}

} // namespace

Deal Deal::fromJson(const QJsonObject &json)
{
    // A list or a map is no name either.
    const std::optional<QString> name = scalarTextForm(json.value(QLatin1String("name")));
    // The name identifies the deal in later reads and stage changes, so there is no fallback for
    // it.
    if (!name)
        throw FormatFailure("CRM Deal payload has no \"name\".");
    Deal deal;
    deal.name = *name;
    // A deal without an organisation carries a dash, so this field always has text to show.
    deal.organization =
        textOf(json.value(QLatin1String("organization"))).value_or(QStringLiteral("\u2014"));
    // The status is plain text, not optional: a missing one is the empty string.
    deal.status = textOf(json.value(QLatin1String("status"))).value_or(QString());
    deal.nextStep = textOf(json.value(QLatin1String("next_step")));
    deal.mobileNo = textOf(json.value(QLatin1String("mobile_no")));
    deal.modified = dateOf(json.value(QLatin1String("modified")));
    deal.email = textOf(json.value(QLatin1String("email")));
    deal.dealValue = looseNumber(json.value(QLatin1String("deal_value")));
    deal.currency = textOf(json.value(QLatin1String("currency")));
    deal.expectedClosureDate = dateOf(json.value(QLatin1String("expected_closure_date")));
    deal.probability = looseNumber(json.value(QLatin1String("probability")));
    deal.dealOwner = textOf(json.value(QLatin1String("deal_owner")));
    deal.source = textOf(json.value(QLatin1String("source")));
    deal.territory = textOf(json.value(QLatin1String("territory")));
    deal.lead = textOf(json.value(QLatin1String("lead")));
    return deal;
}

// Only the name is hashed, so two states of one deal hash alike and telling them apart is left to
// the equality comparison.
size_t qHash(const Deal &deal, size_t seed)
{
    return qHash(deal.name, seed);
}

} // namespace tavrik
