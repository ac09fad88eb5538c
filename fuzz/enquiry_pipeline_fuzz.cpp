// The enquiry pipeline's server data: capture rows and documents, the enquiry, the measurement
// comments, quotation and sales-order item rows, the replies of drafting, accepting and uploading
// a photo, and a refused conversion's body with its customer candidates. None of these readers
// fails; each returns for any input.
#include "features/enquiry_rodo/data/enquiry_rodo_readers.h"

#include "fuzz_input.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readRow(const QJsonObject &row)
{
    const CaptureSummary capture = readCaptureSummary(row);
    readEnquiryCustomer(row, capture.customerHint);
    readQuotationRow(row);
    readOrderItemRow(row);
    readProposalReply(row);
    readAcceptReply(row);
    readStoredPhotoName(row);
    readCustomerCandidate(row);
}

void readBody(const QJsonValue &body)
{
    const std::optional<AmbiguousCustomerException> ambiguity = readAmbiguity(body);
    if (!ambiguity)
        return;
    QJsonObject object = body.toObject();
    if (object.value("message").isObject())
        object = object.value("message").toObject();
    require(ambiguity->candidates().size() <= object.value("candidates").toArray().size(),
            "no more candidates than the body lists");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytesOf(data, size));
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    readBody(value);
    QList<QJsonObject> rows;
    if (document.isObject()) {
        readRow(document.object());
        rows.append(document.object());
    }
    for (const QJsonValue &element : document.array()) {
        readBody(element);
        if (element.isObject()) {
            readRow(element.toObject());
            rows.append(element.toObject());
        }
    }
    readMeasurementComments(rows);
    return 0;
}
