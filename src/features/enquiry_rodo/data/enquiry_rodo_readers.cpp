/*
 * Turns the server's JSON into the domain records of the enquiry pipeline, tolerating missing and
 * oddly typed values. Fields are looked up by key and handed to the loose readers, which settle
 * the type; an optional field stays nullopt, while a required one falls back to a text. Action
 * replies are unwrapped first, so the same reader takes values at the top level or under
 * `message`. The functions share no state and can be called in any order.
 */
#include "features/enquiry_rodo/data/enquiry_rodo_readers.h"

#include "core/json/loose_json.h"

#include <QJsonArray>

namespace tavrik {

namespace {

QJsonValue member(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

// A missing key reads as undefined and an explicit JSON null as null; both must count, or a
// fallback would be skipped for one of them.
bool isAbsent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

} // namespace

CaptureSummary readCaptureSummary(const QJsonObject &row)
{
    CaptureSummary capture;
    capture.name = looseIdentifier(member(row, "name"));
    capture.spokenText = looseText(member(row, "spoken_text")).value_or(QString());
    capture.customerHint = looseText(member(row, "customer_hint"));
    capture.productHint = looseText(member(row, "product_hint"));
    capture.status = looseText(member(row, "status")).value_or(CaptureSummary::defaultStatus);
    capture.enquiry = looseText(member(row, "enquiry"));
    return capture;
}

// Only an absent `party_name` gives way to the hint: an empty text from the server is present, so
// it is returned as it is.
QString readEnquiryCustomer(const QJsonObject &enquiry, const std::optional<QString> &hint)
{
    const QJsonValue partyName = member(enquiry, "party_name");
    if (!isAbsent(partyName))
        return looseIdentifier(partyName);
    return hint.value_or(QString());
}

// The first match wins, so the caller must pass the rows newest first to get the latest
// measurement. The photo names stay empty because they are not read from the comment.
std::optional<MeasurementResult> readMeasurementComments(const QList<QJsonObject> &rows)
{
    for (const QJsonObject &row : rows) {
        const QString content = looseIdentifier(member(row, "content"));
        if (content.contains(measurementMarker))
            return MeasurementResult{content, {}};
    }
    return std::nullopt;
}

ProposalResult readQuotationRow(const QJsonObject &row)
{
    return {looseIdentifier(member(row, "name")), looseText(member(row, "valid_till"))};
}

// The row is a line of the order, so the order's name is in its `parent`, not in its own `name`.
OrderAcceptResult readOrderItemRow(const QJsonObject &row)
{
    return {looseIdentifier(member(row, "parent")), looseIdentifier(member(row, "delivery_date"))};
}

QJsonObject actionReplyValues(const QJsonObject &reply)
{
    const QJsonValue message = member(reply, "message");
    return message.isObject() ? message.toObject() : reply;
}

ProposalResult readProposalReply(const QJsonObject &reply)
{
    const QJsonObject values = actionReplyValues(reply);
    return {looseIdentifier(member(values, "quotation")), looseText(member(values, "valid_till"))};
}

OrderAcceptResult readAcceptReply(const QJsonObject &reply)
{
    const QJsonObject values = actionReplyValues(reply);
    return {looseIdentifier(member(values, "sales_order")),
            looseIdentifier(member(values, "deliver_on"))};
}

// A `message` object without `file_name` gives an empty text rather than nullopt, so callers can
// tell it from a reply with no such object.
std::optional<QString> readStoredPhotoName(const QJsonObject &reply)
{
    const QJsonValue message = member(reply, "message");
    if (!message.isObject())
        return std::nullopt;
    return looseIdentifier(member(message.toObject(), "file_name"));
}

std::optional<AmbiguousCustomerException> readAmbiguity(const QJsonValue &body)
{
    // A body that is not an object becomes an empty one here, matches neither test below and ends
    // as nullopt.
    QJsonObject object = body.toObject();
    if (const QJsonValue nested = member(object, "message"); nested.isObject())
        object = nested.toObject();
    const QJsonValue candidates = member(object, "candidates");
    // Either sign is enough: {"candidates": []} is ambiguous with nobody to choose from, and the
    // status alone gives an empty list too, since toArray() of a non-array is empty.
    const bool ambiguous =
        member(object, "status") == QJsonValue(QStringLiteral("ambiguous_customer")) ||
        candidates.isArray();
    if (!ambiguous)
        return std::nullopt;

    // Looked up after the unwrapping, so for a nested body this is the inner object's text, not
    // the wrapper.
    const QJsonValue message = member(object, "message");
    QList<CustomerCandidate> read;
    for (const QJsonValue &candidate : candidates.toArray()) {
        if (candidate.isObject())
            read.append(readCustomerCandidate(candidate.toObject()));
    }
    return AmbiguousCustomerException(isAbsent(message) ? AmbiguousCustomerException::defaultMessage
                                                        : looseIdentifier(message),
                                      std::move(read));
}

// The document name stands in for an absent customer name, so {"name": "C-7"} is shown as "C-7".
CustomerCandidate readCustomerCandidate(const QJsonObject &object)
{
    const QJsonValue name = member(object, "name");
    const QJsonValue customerName = member(object, "customer_name");
    return {looseIdentifier(name), looseIdentifier(isAbsent(customerName) ? name : customerName),
            looseText(member(object, "mobile_no"))};
}

} // namespace tavrik
