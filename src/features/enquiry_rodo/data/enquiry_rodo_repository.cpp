/*
 * Carries an enquiry through its steps on the server: captures are listed and converted, a
 * measurement is recorded, a proposal is drafted and a quotation is accepted. Reads build a query
 * or name a document and pass the JSON to the readers, or hand it back untouched for an enquiry.
 * The name found by one step feeds the next: an enquiry finds its quotation, and that quotation
 * finds its order. Nothing is cached between calls, so each one asks the server afresh. Arguments
 * are taken by value because the coroutine frame must own them while a request is pending.
 */
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/method_params.h"
#include "features/enquiry_rodo/data/enquiry_rodo_readers.h"

namespace tavrik {

namespace {

const QString newestFirst = QStringLiteral("creation desc");

// A text parameter only when something is in it.
void addWhenGiven(MethodParams &params, const QString &name, const std::optional<QString> &value)
{
    // `with` hands back the extended parameters, so the result has to be assigned or the new entry
    // is lost. An absent or empty value leaves the key out of the request altogether.
    if (value && !value->isEmpty())
        params = params.with(name, *value);
}

// Keeps nullopt as nullopt. A text of blanks becomes empty, which addWhenGiven then drops, so "  "
// is sent no more than a missing value is.
std::optional<QString> trimmed(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    return value->trimmed();
}

// A refused conversion: the candidates of a 409 that asks for a choice, else the usual kind.
std::exception_ptr conversionFailure(const HttpError &error)
{
    // A 409 can also mean some other conflict. When its body asks for no choice, readAmbiguity
    // gives nullopt and the error falls through to the general mapping below.
    if (error.status() == 409) {
        if (auto ambiguity = readAmbiguity(error.response()->json()))
            return std::make_exception_ptr(std::move(*ambiguity));
    }
    return FrappeException::fromHttpError(error);
}

} // namespace

EnquiryRodoRepository::EnquiryRodoRepository(FrappeClient client, std::shared_ptr<HttpClient> http)
    : m_client(std::move(client))
    , m_http(std::move(http))
{
}

QCoro::Task<QList<CaptureSummary>> EnquiryRodoRepository::fetchRecentCaptures() const
{
    const FrappeQuery query(
        {QStringLiteral("name"), QStringLiteral("spoken_text"), QStringLiteral("customer_hint"),
         QStringLiteral("product_hint"), QStringLiteral("due_hint"), QStringLiteral("status"),
         QStringLiteral("enquiry"), QStringLiteral("task"), QStringLiteral("creation")},
        {}, newestFirst, 0, 20);
    const QList<QJsonObject> rows = co_await m_client.getList(QStringLiteral("Capture"), query);
    QList<CaptureSummary> captures;
    captures.reserve(rows.size());
    for (const QJsonObject &row : rows)
        captures.append(readCaptureSummary(row));
    co_return captures;
}

QCoro::Task<CaptureSummary> EnquiryRodoRepository::fetchCapture(QString name) const
{
    const QJsonObject document = co_await m_client.getDoc(QStringLiteral("Capture"), name);
    co_return readCaptureSummary(document);
}

QCoro::Task<QJsonObject> EnquiryRodoRepository::fetchEnquiry(QString name) const
{
    co_return co_await m_client.getDoc(QStringLiteral("Opportunity"), name);
}

QCoro::Task<std::optional<MeasurementResult>>
EnquiryRodoRepository::fetchMeasurementForEnquiry(QString enquiry) const
{
    const FrappeQuery query(
        {QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("creation")},
        {FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="),
                      QStringLiteral("Opportunity")),
         FrappeFilter(QStringLiteral("reference_name"), QStringLiteral("="), enquiry),
         FrappeFilter(QStringLiteral("comment_type"), QStringLiteral("="), QStringLiteral("Info"))},
        newestFirst, 0, 20);
    // The newest-first order of the query matters here: the reader stops at the first comment with
    // the marker, so a repeated measurement replaces the earlier one.
    const QList<QJsonObject> rows = co_await m_client.getList(QStringLiteral("Comment"), query);
    co_return readMeasurementComments(rows);
}

QCoro::Task<std::optional<ProposalResult>>
EnquiryRodoRepository::fetchQuotationForEnquiry(QString enquiry) const
{
    const FrappeQuery query(
        {QStringLiteral("name"), QStringLiteral("status"), QStringLiteral("docstatus"),
         QStringLiteral("valid_till"), QStringLiteral("net_total"), QStringLiteral("grand_total"),
         QStringLiteral("creation")},
        {FrappeFilter(QStringLiteral("opportunity"), QStringLiteral("="), enquiry)}, newestFirst, 0,
        1);
    const QList<QJsonObject> rows = co_await m_client.getList(QStringLiteral("Quotation"), query);
    // An enquiry without a quotation is a normal state, not an error. The check must come before
    // first(), which may not be called on an empty list.
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return readQuotationRow(rows.first());
}

// The link from order to quotation is kept on the order's lines, so the query goes to the line
// table and reads the order's name from `parent`. No sort order is given: if several lines match,
// the server decides which one comes back.
QCoro::Task<std::optional<OrderAcceptResult>>
EnquiryRodoRepository::fetchOrderForQuotation(QString quotation) const
{
    const FrappeQuery query(
        {QStringLiteral("parent"), QStringLiteral("delivery_date")},
        {FrappeFilter(QStringLiteral("prevdoc_docname"), QStringLiteral("="), quotation),
         FrappeFilter(QStringLiteral("parenttype"), QStringLiteral("="),
                      QStringLiteral("Sales Order"))},
        std::nullopt, 0, 1);
    const QList<QJsonObject> rows =
        co_await m_client.getList(QStringLiteral("Sales Order Item"), query);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return readOrderItemRow(rows.first());
}

QCoro::Task<ConvertResult>
EnquiryRodoRepository::convertCapture(ConvertCaptureRequest request) const
{
    // The capture is sent in every case, while the three choices below go only when filled in. A
    // first attempt may name no customer, and a retry after an ambiguous answer can add the chosen
    // one.
    MethodParams body{{QStringLiteral("capture"), request.captureName}};
    addWhenGiven(body, QStringLiteral("customer"), request.customer);
    addWhenGiven(body, QStringLiteral("customer_name"), request.customerName);
    addWhenGiven(body, QStringLiteral("assign_measurer"), request.assignMeasurer);
    // This client is given the full path with its /api/method/ prefix, whereas the paths passed to
    // callMethod are bare method names.
    HttpRequest post = HttpRequest::postJson(convertPath, body);

    std::exception_ptr failure;
    try {
        co_await m_http->send(std::move(post)); // the reply's values are read with the pipeline
    } catch (const HttpError &error) {
        // Only an HttpError is translated; any other exception leaves the coroutine as it was
        // thrown. The translated failure is kept and raised after the handler, and a null pointer
        // there means the post succeeded.
        failure = conversionFailure(error);
    }
    if (failure)
        std::rethrow_exception(failure);
    // Carries no values from the reply: a caller learns the new enquiry by fetching the capture
    // again.
    co_return ConvertResult();
}

QCoro::Task<MeasurementResult>
EnquiryRodoRepository::recordMeasurement(MeasurementRecordRequest request) const
{
    MethodParams params{{QStringLiteral("enquiry"), request.enquiry}};
    addWhenGiven(params, QStringLiteral("dimensions"), trimmed(request.dimensions));
    addWhenGiven(params, QStringLiteral("notes"), trimmed(request.notes));
    // The address parts are plain texts, not optional ones, so "not given" is the empty text, and
    // addWhenGiven leaves it out.
    addWhenGiven(params, QStringLiteral("address_line"), request.addressLine.trimmed());
    addWhenGiven(params, QStringLiteral("city"), request.city.trimmed());
    co_await m_client.callMethod(recordPath, params, true);
    // Built from the request, not from the server's reply. The dimensions are therefore as typed:
    // " 2 x 3 " is sent as "2 x 3" but returned with its blanks.
    co_return MeasurementResult{request.dimensions, request.photoFileNames};
}

QCoro::Task<ProposalResult> EnquiryRodoRepository::draftProposal(QString enquiry,
                                                                 QList<ProposalItem> items) const
{
    QList<OrderedJson> wireItems;
    wireItems.reserve(items.size());
    // The lines keep the order of `items`, and an empty list is still sent, as an empty JSON
    // array.
    for (const ProposalItem &item : items)
        wireItems.append(item.wireForm());
    // The server takes the lines as one JSON text, not as a nested list.
    const MethodParams params{
        {QStringLiteral("enquiry"), enquiry},
        {QStringLiteral("items"), QString::fromUtf8(OrderedJson::arrayToJson(wireItems))},
        {QStringLiteral("valid_days"), proposalValidDays}};
    const QJsonObject reply = co_await m_client.callMethod(draftPath, params, true);
    co_return readProposalReply(reply);
}

// The date comes before the quotation, and both are QString, so swapped arguments would compile.
// Unlike the optional texts of the other steps, a date that trims to nothing is still sent, as an
// empty value.
QCoro::Task<OrderAcceptResult> EnquiryRodoRepository::acceptQuotation(QString deliverOn,
                                                                      QString quotation) const
{
    const MethodParams params{{QStringLiteral("quotation"), quotation},
                              {QStringLiteral("deliver_on"), deliverOn.trimmed()}};
    const QJsonObject reply = co_await m_client.callMethod(acceptPath, params, true);
    co_return readAcceptReply(reply);
}

Provider<EnquiryRodoRepository>
    enquiryRodoRepositoryProvider("enquiryRodoRepository", [](Ref &ref) {
        return EnquiryRodoRepository(ref.watch(frappeClientProvider),
                                     ref.watch(httpClientProvider));
    });

} // namespace tavrik
