#pragma once

#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"
#include "features/enquiry_rodo/domain/capture_summary.h"
#include "features/enquiry_rodo/domain/customer_candidate.h"
#include "features/enquiry_rodo/domain/measurement_result.h"
#include "features/enquiry_rodo/domain/order_accept_result.h"
#include "features/enquiry_rodo/domain/proposal_result.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// The readers of the enquiry pipeline's server data. None of them fails: a value of an
// unexpected kind reads as absent, and where a text is required a number reads as its text
// (a document name sent as 42) and anything else as the empty text.

// The marker the measurement comment of an enquiry carries.
inline const QString measurementMarker = QStringLiteral("TAVRIK: замер");

// A "Capture" row or document.
CaptureSummary readCaptureSummary(const QJsonObject &row);

// The customer the pipeline names once the enquiry is read: its `party_name`, else the
// capture's customer hint, else empty.
QString readEnquiryCustomer(const QJsonObject &enquiry, const std::optional<QString> &hint);

// The first comment (of the rows as received, newest first) whose text holds the marker.
std::optional<MeasurementResult> readMeasurementComments(const QList<QJsonObject> &rows);

// A "Quotation" row: its `name` and `valid_till`.
ProposalResult readQuotationRow(const QJsonObject &row);

// A "Sales Order Item" row: its `parent` and `delivery_date`.
OrderAcceptResult readOrderItemRow(const QJsonObject &row);

// Where an action's reply keeps its values: its `message` when that is an object, else the
// reply itself.
QJsonObject actionReplyValues(const QJsonObject &reply);

// The replies of drafting a proposal (`quotation`, `valid_till`) and of accepting it
// (`sales_order`, `deliver_on`).
ProposalResult readProposalReply(const QJsonObject &reply);
OrderAcceptResult readAcceptReply(const QJsonObject &reply);

// The name an uploaded photo was stored under: the `file_name` of the reply's `message`
// object; none when `message` is not an object.
std::optional<QString> readStoredPhotoName(const QJsonObject &reply);

// A 409 body of a conversion that asks the user to choose a customer: an object (or the object
// in its `message`) whose `status` is "ambiguous_customer" or that lists `candidates`. None
// for any other body.
std::optional<AmbiguousCustomerException> readAmbiguity(const QJsonValue &body);

CustomerCandidate readCustomerCandidate(const QJsonObject &object);

} // namespace tavrik
