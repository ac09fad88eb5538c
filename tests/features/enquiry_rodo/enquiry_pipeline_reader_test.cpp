/*
 * Runs readEnquiryPipeline against a fake site and checks how far it gets through the capture,
 * enquiry, comment, quotation and order item reads. Each PipelineCase holds both the answers to
 * route and the result to expect; one parameterised test installs the routes, awaits the read and
 * compares the data together with the ordered list of requested paths. Two plain tests cover what
 * the table leaves out: the kind of failure carried when a later link breaks, and a capture read
 * that fails the whole task instead of giving partial data.
 */
#include "features/enquiry_rodo/application/enquiry_pipeline_reader.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The hint differs from the enquiry's party "CUST-0042", so the expected customer shows which of
// the two the reader took.
const QJsonObject captureWithEnquiry{{"name", "CAP-1"},
                                     {"spoken_text", "Кухня угловая, 3 метра"},
                                     {"customer_hint", "Айгерим"},
                                     {"enquiry", "CRM-OPP-7"}};
// The enquiry is an empty string rather than a missing key; it must still count as no enquiry,
// which ends the chain after one request.
const QJsonObject captureWithoutEnquiry{
    {"name", "CAP-1"}, {"spoken_text", "Шкаф"}, {"customer_hint", "Асель"}, {"enquiry", ""}};

QJsonObject comment(int index, const QString &content)
{
    return {{"name", "CMT-" + QString::number(index)}, {"content", content}};
}

// The enquiry's "Info" comments, newest first, served a page at a time as the server would.
FakeSite::Handler commentsNewestFirst(QJsonArray all)
{
    // The array is captured by value because the handler runs later, when the local argument is
    // gone.
    return [all](const RecordedRequest &request) {
        // A request without a page length falls back to 0, which the loop below takes as no limit.
        const int length = request.queryValue("limit_page_length").value_or("0").toInt();
        QJsonArray page;
        // With 21 comments and a page length of 20, indexes 0 to 19 are served and the marked
        // comment at index 20 is left out.
        for (int i = 0; i < all.size() && (length == 0 || i < length); ++i)
            page.append(all[i]);
        return FakeReply::data(page);
    };
}

QJsonArray twentyOrdinaryThenMarked()
{
    QJsonArray comments;
    for (int i = 0; i < 20; ++i)
        comments.append(comment(i, "Клиент перезвонит"));
    comments.append(comment(20, "TAVRIK: замер\n3200x600"));
    return comments;
}

// Newest first: an unmarked text, a content that is a number, the marker inside HTML, and an older
// marked text. The reader must step over the first two without failing and take the third exactly
// as stored, tags included, because the first marked comment wins over the older one.
const QJsonArray measured{
    comment(1, "Позвонить после 18:00"), QJsonObject{{"name", "CMT-2"}, {"content", 12}},
    comment(3, "<p>TAVRIK: замер</p> 3200x600, h=2100"), comment(4, "TAVRIK: замер старый")};
const QJsonArray oneQuotation{
    QJsonObject{{"name", "SAL-QTN-3"}, {"valid_till", "2026-12-28"}, {"grand_total", 450000}}};

// Cases are written as positional aggregates, so a field added or moved here shifts the values
// after it in the whole table. Many neighbours are optionals, where a misplaced std::nullopt would
// still compile.
struct PipelineCase
{
    const char *name;
    QJsonObject capture;
    // Routes the chain answers; a link without one is not found.
    std::optional<FakeReply> enquiry;
    // A handler rather than a fixed reply, since one case has to look at the page length the
    // reader asks for.
    std::optional<FakeSite::Handler> comments;
    std::optional<FakeReply> quotations;
    std::optional<FakeReply> orderItems;

    // Not the same as unreadFrom: when the enquiry read fails, the step is already Measurement,
    // because the capture names an enquiry, while unreadFrom is Enquiry.
    EnquiryRodoStep step;
    QString customer;
    std::optional<QString> measurement;
    std::optional<ProposalResult> proposal;
    std::optional<OrderAcceptResult> order;
    std::optional<EnquiryRodoStep> unreadFrom;
    QStringList requested; // the paths, in order
};

FakeSite::Handler answer(FakeReply reply)
{
    return [reply](const RecordedRequest &) { return reply; };
}

const FakeReply enquiryOfAigerim =
    FakeReply::data(QJsonObject{{"name", "CRM-OPP-7"}, {"party_name", "CUST-0042"}});
// A read that succeeds and finds nothing. It decides the step but leaves unreadFrom empty, unlike
// a link that answers with an error.
const FakeReply noRows = FakeReply::data(QJsonArray{});

class EnquiryPipelineReaderTest : public ::testing::TestWithParam<PipelineCase>
{
};

} // namespace

TEST_P(EnquiryPipelineReaderTest, ReadsTheChainLinkByLink)
{
    const PipelineCase &c = GetParam();
    FakeSite site;
    site.on("GET", capturePath, FakeReply::data(c.capture));
    if (c.enquiry)
        site.on("GET", enquiryPath, *c.enquiry);
    if (c.comments)
        site.on("GET", commentsPath, *c.comments);
    if (c.quotations)
        site.on("GET", quotationsPath, *c.quotations);
    if (c.orderItems)
        site.on("GET", orderItemsPath, *c.orderItems);

    const EnquiryRodoPipelineData data =
        awaitTask(readEnquiryPipeline(enquiryRepositoryOf(site), "CAP-1"));

    // Comparing the whole ordered list proves two things at once: the links are read in sequence,
    // and nothing is requested after the link where reading stops.
    QStringList requested;
    for (const RecordedRequest &request : site.requests())
        requested.append(request.path);
    EXPECT_EQ(requested, c.requested);
    EXPECT_EQ(data.step, c.step);
    EXPECT_EQ(data.customer, c.customer);
    // No measurement and a measurement without content both compare as std::nullopt here.
    EXPECT_EQ(data.measurement ? data.measurement->content : std::nullopt, c.measurement);
    if (data.measurement) {
        EXPECT_TRUE(data.measurement->photoFileNames.isEmpty());
    }
    EXPECT_EQ(data.proposal, c.proposal);
    EXPECT_EQ(data.order, c.order);
    EXPECT_EQ(data.unreadFrom, c.unreadFrom);
    // A failure is stored exactly when a link is named as unread; one without the other breaks the
    // rule.
    EXPECT_EQ(data.readFailure != nullptr, c.unreadFrom.has_value());
    EXPECT_EQ(data.capture.name, "CAP-1");
}

// The cases fix how the links combine. The customer is the enquiry's party_name, or the capture's
// hint when that is absent or the enquiry could not be read. A quotation moves the step to Order
// even with no measurement found, as in ProposalWithoutMeasurement. A failed link stops the chain:
// CommentReadFails routes a quotation too, yet it is not requested and the proposal stays empty.
// What was read before the failure is kept, so OrderReadFails still has its proposal.
INSTANTIATE_TEST_SUITE_P(
    Chains, EnquiryPipelineReaderTest,
    ::testing::Values(
        PipelineCase{"NoEnquiry",
                     captureWithoutEnquiry,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     EnquiryRodoStep::Enquiry,
                     "Асель",
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     {capturePath}},
        PipelineCase{"MarkerOnlyInAnOlderComment",
                     captureWithEnquiry,
                     enquiryOfAigerim,
                     commentsNewestFirst(twentyOrdinaryThenMarked()),
                     noRows,
                     std::nullopt,
                     EnquiryRodoStep::Measurement,
                     "CUST-0042",
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     {capturePath, enquiryPath, commentsPath, quotationsPath}},
        PipelineCase{"MeasuredNotProposed",
                     captureWithEnquiry,
                     FakeReply::data(QJsonObject{{"name", "CRM-OPP-7"}}),
                     answer(FakeReply::data(measured)),
                     noRows,
                     std::nullopt,
                     EnquiryRodoStep::Proposal,
                     "Айгерим",
                     "<p>TAVRIK: замер</p> 3200x600, h=2100",
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     {capturePath, enquiryPath, commentsPath, quotationsPath}},
        PipelineCase{"ProposalWithoutMeasurement",
                     captureWithEnquiry,
                     enquiryOfAigerim,
                     answer(noRows),
                     FakeReply::data(oneQuotation),
                     FakeReply::data(QJsonArray{
                         QJsonObject{{"parent", "SO-0042"}, {"delivery_date", "2027-01-05"}}}),
                     EnquiryRodoStep::Order,
                     "CUST-0042",
                     std::nullopt,
                     ProposalResult{"SAL-QTN-3", "2026-12-28"},
                     OrderAcceptResult{"SO-0042", "2027-01-05"},
                     std::nullopt,
                     {capturePath, enquiryPath, commentsPath, quotationsPath, orderItemsPath}},
        PipelineCase{"QuotationWithoutOrderItem",
                     captureWithEnquiry,
                     enquiryOfAigerim,
                     answer(FakeReply::data(measured)),
                     FakeReply::data(oneQuotation),
                     noRows,
                     EnquiryRodoStep::Order,
                     "CUST-0042",
                     "<p>TAVRIK: замер</p> 3200x600, h=2100",
                     ProposalResult{"SAL-QTN-3", "2026-12-28"},
                     std::nullopt,
                     std::nullopt,
                     {capturePath, enquiryPath, commentsPath, quotationsPath, orderItemsPath}},
        PipelineCase{"CommentReadFails",
                     captureWithEnquiry,
                     enquiryOfAigerim,
                     answer(FakeReply::failure(500, "InternalServerError")),
                     FakeReply::data(oneQuotation),
                     noRows,
                     EnquiryRodoStep::Measurement,
                     "CUST-0042",
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     EnquiryRodoStep::Measurement,
                     {capturePath, enquiryPath, commentsPath}},
        PipelineCase{"EnquiryReadFails",
                     captureWithEnquiry,
                     FakeReply::failure(403, "PermissionError"),
                     answer(FakeReply::data(measured)),
                     FakeReply::data(oneQuotation),
                     noRows,
                     EnquiryRodoStep::Measurement,
                     "Айгерим",
                     std::nullopt,
                     std::nullopt,
                     std::nullopt,
                     EnquiryRodoStep::Enquiry,
                     {capturePath, enquiryPath}},
        PipelineCase{"OrderReadFails",
                     captureWithEnquiry,
                     enquiryOfAigerim,
                     answer(noRows),
                     FakeReply::data(oneQuotation),
                     FakeReply::failure(502, "BadGateway"),
                     EnquiryRodoStep::Order,
                     "CUST-0042",
                     std::nullopt,
                     ProposalResult{"SAL-QTN-3", "2026-12-28"},
                     std::nullopt,
                     EnquiryRodoStep::Order,
                     {capturePath, enquiryPath, commentsPath, quotationsPath, orderItemsPath}}),
    [](const auto &info) { return std::string(info.param.name); });

// Here the connection drops instead of answering with an error status, so the stored exception
// must describe itself as a network failure. The enquiry still counts as created, since the links
// before the comments were read.
TEST(EnquiryPipelineReader, CarriesTheFailureWhereReadingStopped)
{
    FakeSite site;
    site.on("GET", capturePath, FakeReply::data(captureWithEnquiry));
    site.on("GET", enquiryPath, enquiryOfAigerim);
    site.on("GET", commentsPath, FakeReply::drop());
    const EnquiryRodoPipelineData data =
        awaitTask(readEnquiryPipeline(enquiryRepositoryOf(site), "CAP-1"));
    EXPECT_FALSE(data.isComplete());
    EXPECT_EQ(describe(data.readFailure).kind, "NetworkFailure");
    EXPECT_TRUE(data.isEnquiryCreated());
}

// The capture is the root of the chain: without it there is no data to return, so the failure
// leaves the task as an exception and no second request is sent.
TEST(EnquiryPipelineReader, FailsWhenTheCaptureCannotBeRead)
{
    FakeSite site;
    site.on("GET", capturePath,
            FakeReply::failure(404, "DoesNotExistError", {"Capture CAP-1 not found"}));
    const Failure failure = failureOf(readEnquiryPipeline(enquiryRepositoryOf(site), "CAP-1"));
    EXPECT_EQ(failure.kind, "NotFoundFailure");
    EXPECT_EQ(site.requests().size(), 1);
}
