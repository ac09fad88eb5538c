/*
 * Turns one JSON row into a Quote and answers questions about its title and validity. fromJson
 * settles the name first and then fills the other fields one at a time; an exception from any of
 * them leaves no half-read quote behind. The validity methods work nothing out themselves: each
 * passes the quote to a QuoteValidityReader made for that one call.
 */
#include "features/quotes/domain/quote.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_json.h"
#include "core/json/row_list.h"
#include "features/quotes/domain/quote_validity_reader.h"

namespace tavrik {

namespace {

std::optional<QString> statusOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // The framework writes an unset field as null: no status, like a missing one.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A number or a list ends here: 1 throws, while null gives no status and is later read as
    // draft.
    throw JsonTypeError("a quotation's status is not text");
}

std::optional<LooseDate> dateOf(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return parseLooseDate(textForm(value));
}

} // namespace

Quote Quote::fromJson(const QJsonObject &json)
{
    Quote quote;
    // A quotation is known by its name; a row without one is left out of its list.
    const std::optional<QString> name = scalarTextForm(json.value(QLatin1String("name")));
    // Checked before the status is read, so a nameless row whose status is also not text throws
    // UnreadableRow, not JsonTypeError.
    if (!name)
        throw UnreadableRow("a quotation has no name");
    quote.name = *name;
    quote.status = quoteStatusFromWire(statusOf(json.value(QLatin1String("status"))));
    quote.customerName = looseText(json.value(QLatin1String("customer_name")));
    quote.partyName = looseText(json.value(QLatin1String("party_name")));
    quote.validTill = dateOf(json.value(QLatin1String("valid_till")));
    quote.grandTotal = looseNumber(json.value(QLatin1String("grand_total")));
    quote.currency = looseText(json.value(QLatin1String("currency")));
    return quote;
}

QString Quote::title() const
{
    // value_or goes by presence alone, not by whether the text is empty.
    return customerName.value_or(partyName.value_or(name));
}

Quote::Validity Quote::validityAt(const QDateTime &now) const
{
    return QuoteValidityReader(now).of(*this);
}

bool Quote::isExpiredAt(const QDateTime &now) const
{
    return validityAt(now).expired;
}

bool Quote::expiresSoon(const QDateTime &now) const
{
    return validityAt(now).expiresSoon;
}

} // namespace tavrik
