/*
 * Pins down what EnquiryRodoRepository sends and how it reads the answers, with a fake site in
 * place of the server. The read tests compare query parameters as exact text and feed in malformed
 * rows; the write tests compare request bodies and then the results built from the replies.
 * Refused conversions have their own table, run through a helper that turns either exception type
 * into one comparable value. The fixture gives each test a fresh site and a repository bound to
 * it, so requests are indexed from the start of the test.
 */
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"
#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::enquiry_rodo_repository_test {

// This constant is already a full route, while the two below hold only a method name and need the
// "/api/method/" prefix.
const QString convertRoute = EnquiryRodoRepository::convertPath;
const QString draftRoute = QStringLiteral("/api/method/") + EnquiryRodoRepository::draftPath;
const QString acceptRoute = QStringLiteral("/api/method/") + EnquiryRodoRepository::acceptPath;

class EnquiryRodoRepositoryTest : public ::testing::Test
{
protected:
    FakeSite site;
    // Built from the site, so it has to stay declared after it.
    EnquiryRodoRepository repository = enquiryRepositoryOf(site);

    // Gives the single request made so far. EXPECT is used because a gtest ASSERT cannot stand in
    // a function that returns a value; on a mismatch the log is printed.
    const RecordedRequest &only()
    {
        EXPECT_EQ(site.requests().size(), 1) << site.log().join(", ").toStdString();
        return site.requests().first();
    }
};

TEST_F(EnquiryRodoRepositoryTest, AsksForTheTwentyNewestCapturesWithTheirFieldsInOrder)
{
    // One complete row, one with wrong types and no name, and one whose name is a number: a
    // malformed row must be read with defaults and not fail the list.
    site.on(
        "GET", "/api/resource/Capture",
        FakeReply::data(QJsonArray{QJsonObject{{"name", "CAP-2"},
                                               {"spoken_text", "Шкаф-купе в прихожую"},
                                               {"customer_hint", "  Айгерим "},
                                               {"product_hint", ""},
                                               {"status", "Converted"},
                                               {"enquiry", "CRM-OPP-7"}},
                                   QJsonObject{{"spoken_text", 42}, {"status", QJsonValue::Null}},
                                   QJsonObject{{"name", 17}}}));

    const QList<CaptureSummary> captures = awaitTask(repository.fetchRecentCaptures());

    const RecordedRequest &request = only();
    // The fields are compared as raw text, so their order and the lack of spaces count as well as
    // their names.
    EXPECT_EQ(request.queryValue("fields"),
              R"(["name","spoken_text","customer_hint","product_hint","due_hint","status",)"
              R"("enquiry","task","creation"])");
    EXPECT_EQ(request.queryValue("order_by"), "creation desc");
    EXPECT_EQ(request.queryValue("limit_start"), "0");
    EXPECT_EQ(request.queryValue("limit_page_length"), "20");
    // With nothing to filter by, the parameter is left out altogether instead of being sent as an
    // empty list.
    EXPECT_EQ(request.queryValue("filters"), std::nullopt);

    ASSERT_EQ(captures.size(), 3);
    EXPECT_EQ(captures[0].name, "CAP-2");
    EXPECT_EQ(captures[0].spokenText, "Шкаф-купе в прихожую");
    // Surrounding blanks are trimmed: "  Айгерим " becomes "Айгерим".
    EXPECT_EQ(captures[0].customerHint, "Айгерим");
    // An empty optional text reads as absent, so callers need to test for one kind of missing
    // value only.
    EXPECT_EQ(captures[0].productHint, std::nullopt);
    EXPECT_EQ(captures[0].status, "Converted");
    EXPECT_EQ(captures[0].enquiry, "CRM-OPP-7");
    EXPECT_EQ(captures[1].name, "") << "no name reads as empty";
    EXPECT_EQ(captures[1].spokenText, "") << "a number is no spoken text";
    // A null status falls back to "Recorded".
    EXPECT_EQ(captures[1].status, "Recorded");
    EXPECT_EQ(captures[1].enquiry, std::nullopt);
    EXPECT_EQ(captures[2].name, "17") << "any name is turned into text";
}

TEST_F(EnquiryRodoRepositoryTest, ChainReadsAskOnlyForTheRowsTheyNeed)
{
    site.on("GET", commentsPath, FakeReply::data(QJsonArray{}));
    site.on("GET", quotationsPath, FakeReply::data(QJsonArray{}));
    site.on("GET", orderItemsPath, FakeReply::data(QJsonArray{}));
    // An empty list is a normal answer and gives no value, not a failure.
    EXPECT_EQ(awaitTask(repository.fetchMeasurementForEnquiry("CRM-OPP-7")), std::nullopt);
    EXPECT_EQ(awaitTask(repository.fetchQuotationForEnquiry("CRM-OPP-7")), std::nullopt);
    EXPECT_EQ(awaitTask(repository.fetchOrderForQuotation("SAL-QTN-3")), std::nullopt);

    ASSERT_EQ(site.requests().size(), 3);
    const RecordedRequest &comments = site.requests()[0];
    EXPECT_EQ(comments.queryValue("fields"), R"(["name","content","creation"])");
    EXPECT_EQ(comments.queryValue("filters"),
              R"([["reference_doctype","=","Opportunity"],["reference_name","=","CRM-OPP-7"],)"
              R"(["comment_type","=","Info"]])");
    EXPECT_EQ(comments.queryValue("order_by"), "creation desc");
    // Only the 20 newest comments are searched for a measurement, so a marked comment further back
    // is not found.
    EXPECT_EQ(comments.queryValue("limit_page_length"), "20");

    const RecordedRequest &quotations = site.requests()[1];
    EXPECT_EQ(quotations.queryValue("fields"),
              R"(["name","status","docstatus","valid_till","net_total","grand_total","creation"])");
    EXPECT_EQ(quotations.queryValue("filters"), R"([["opportunity","=","CRM-OPP-7"]])");
    EXPECT_EQ(quotations.queryValue("order_by"), "creation desc");
    // Newest first with a limit of 1 means that the latest quotation stands for the enquiry.
    EXPECT_EQ(quotations.queryValue("limit_page_length"), "1");

    const RecordedRequest &items = site.requests()[2];
    EXPECT_EQ(items.path, orderItemsPath);
    EXPECT_EQ(items.queryValue("fields"), R"(["parent","delivery_date"])");
    // The order is reached through its item rows: prevdoc_docname holds the quotation, and the
    // row's parent is the order's name. The parenttype filter keeps the match to rows of sales
    // orders.
    EXPECT_EQ(items.queryValue("filters"),
              R"([["prevdoc_docname","=","SAL-QTN-3"],["parenttype","=","Sales Order"]])");
    EXPECT_EQ(items.queryValue("order_by"), std::nullopt);
    EXPECT_EQ(items.queryValue("limit_page_length"), "1");
}

TEST_F(EnquiryRodoRepositoryTest, ConvertSendsTheGivenTextsInOrderAndLeavesEmptyOnesOut)
{
    site.on("POST", convertRoute,
            FakeReply::message(QJsonObject{{"capture", "CAP-1"}, {"customer_created", 1}}));

    // Designated initialisers must follow the struct's declaration order, which is not the order
    // of the JSON keys. The expected body therefore shows that the repository sets the key order
    // itself.
    awaitTask(repository.convertCapture({.assignMeasurer = "zamer@tavrik.kz",
                                         .captureName = "CAP-1",
                                         .customer = "CUST-0042",
                                         .customerName = "Айгерим Б."}));
    // Empty strings must be left out just like values that were not given, so that the server does
    // not receive a blank customer.
    awaitTask(repository.convertCapture(
        {.assignMeasurer = "", .captureName = "CAP-1", .customer = "", .customerName = ""}));
    awaitTask(repository.convertCapture({.captureName = "CAP-1", .customerName = "Асель"}));

    ASSERT_EQ(site.requests().size(), 3);
    // The body is compared byte for byte as UTF-8, so Cyrillic text has to be sent unescaped.
    EXPECT_EQ(site.requests()[0].body,
              QStringLiteral(R"({"capture":"CAP-1","customer":"CUST-0042",)"
                             R"("customer_name":"Айгерим Б.","assign_measurer":"zamer@tavrik.kz"})")
                  .toUtf8());
    EXPECT_EQ(site.requests()[1].body, R"({"capture":"CAP-1"})");
    EXPECT_EQ(site.requests()[2].body,
              QStringLiteral(R"({"capture":"CAP-1","customer_name":"Асель"})").toUtf8());
    EXPECT_EQ(site.requests()[0].header("Content-Type"), "application/json");
}

// A conversion needs nothing from the reply, so a 200 with no body is a success here, whereas
// accepting a quotation treats the same answer as a failure.
TEST_F(EnquiryRodoRepositoryTest, ConvertAcceptsAReplyWithoutBody)
{
    site.on("POST", convertRoute, FakeReply::raw(200, {}));
    EXPECT_EQ(failureOf(repository.convertCapture({.captureName = "CAP-1"})).kind, "none");
}

// What a refused conversion raised: the ambiguity with its message and candidates, or a kind.
struct ConvertOutcome
{
    std::string kind;
    QString message;
    // Filled only for an ambiguity; other failures leave it empty.
    QList<CustomerCandidate> candidates;
};

// Folds the three ways a conversion can end into one value, so the table can compare them alike.
// The ambiguity is caught before the catch-all, which would otherwise take it and lose its
// candidates.
ConvertOutcome convertOutcome(const EnquiryRodoRepository &repository)
{
    try {
        awaitTask(repository.convertCapture({.captureName = "CAP-1", .customerName = "Айгерим"}));
    } catch (const AmbiguousCustomerException &ambiguity) {
        return {"ambiguous", ambiguity.message(), ambiguity.candidates()};
    } catch (...) {
        // std::current_exception gives the exception only while it is being handled, so it is
        // described inside the catch block.
        const Failure failure = describe(std::current_exception());
        return {failure.kind, failure.message, {}};
    }
    return {"none", {}, {}};
}

struct RefusalCase
{
    const char *name;
    FakeReply reply;
    ConvertOutcome expected;
};

// Two usable objects mixed with a number and a bare string. The second object has no customer_name
// and only a blank phone number.
const QJsonArray mixedCandidates{
    QJsonObject{{"name", "CUST-1"}, {"customer_name", "Айгерим Б."}, {"mobile_no", "+7 701 555 1"}},
    5,
    "CUST-9",
    QJsonObject{{"name", "CUST-2"}, {"mobile_no", " "}},
};
// Four entries shrink to two: those that are not objects are skipped, a missing customer_name is
// replaced by the name "CUST-2", and the blank phone number becomes absent.
const QList<CustomerCandidate> mixedRead{{"CUST-1", "Айгерим Б.", "+7 701 555 1"},
                                         {"CUST-2", "CUST-2", std::nullopt}};

class ConvertRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(ConvertRefusalTest, ReadsTheRefusal)
{
    FakeSite site;
    site.on("POST", convertRoute, GetParam().reply);
    // The temporary repository lives until the end of this full expression, and the helper awaits
    // the conversion within it.
    const ConvertOutcome outcome = convertOutcome(enquiryRepositoryOf(site));
    EXPECT_EQ(outcome.kind, GetParam().expected.kind);
    EXPECT_EQ(outcome.message, GetParam().expected.message);
    EXPECT_EQ(outcome.candidates, GetParam().expected.candidates);
}

// A 409 is ambiguous when it has a list of candidates or the status "ambiguous_customer", at the
// top level or inside a message object; NestedInMessage shows the inner status counting although
// the outer one is "other". Either sign is enough, and a default message fills in for a missing
// one. Candidates that are not a list do not count, and a 417 with a proper list stays a
// validation failure. A dropped connection is a network failure with the unconfirmed-write text,
// because the server may have saved the conversion before the reply was lost.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConvertRefusalTest,
    ::testing::Values(
        RefusalCase{"CandidatesWithoutStatus",
                    FakeReply::json(QJsonObject{{"message", "Найдено несколько клиентов"},
                                                {"candidates", mixedCandidates}},
                                    409),
                    {"ambiguous", "Найдено несколько клиентов", mixedRead}},
        RefusalCase{
            "NestedInMessage",
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"status", "ambiguous_customer"},
                                                                {"message", "Choose one"},
                                                                {"candidates", mixedCandidates}}},
                                        {"status", "other"}},
                            409),
            {"ambiguous", "Choose one", mixedRead}},
        RefusalCase{"StatusWithoutCandidatesOrMessage",
                    FakeReply::json(QJsonObject{{"status", "ambiguous_customer"}}, 409),
                    {"ambiguous", "Ambiguous customer", {}}},
        RefusalCase{"CandidatesNotAList",
                    FakeReply::json(QJsonObject{{"candidates", "CUST-1"}}, 409),
                    {"ConflictFailure", "This record changed while you were editing it.", {}}},
        RefusalCase{"NeitherStatusNorCandidates",
                    FakeReply::json(QJsonObject{{"status", "duplicate"},
                                                {"message", QJsonObject{{"status", "open"}}}},
                                    409),
                    {"ConflictFailure", "This record changed while you were editing it.", {}}},
        RefusalCase{"ConflictWithServerMessage",
                    FakeReply::failure(409, "DuplicateEntryError", {"Заявка уже создана"}),
                    {"ConflictFailure", "Заявка уже создана", {}}},
        RefusalCase{"ConflictWithoutJson",
                    FakeReply::raw(409, "conflict"),
                    {"ConflictFailure", "This record changed while you were editing it.", {}}},
        RefusalCase{"ValidationWithCandidates",
                    FakeReply::failure(417, "ValidationError", {"Не указан клиент"})
                        .withMember("candidates", mixedCandidates),
                    {"ValidationFailure", "Не указан клиент", {}}},
        RefusalCase{"Forbidden",
                    FakeReply::failure(403, "PermissionError"),
                    {"PermissionFailure", PermissionFailure::defaultMessage(), {}}},
        RefusalCase{"DroppedConnection",
                    FakeReply::drop(),
                    {"NetworkFailure", UnconfirmedWriteFailure::defaultMessage(), {}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EnquiryRodoRepositoryTest, RecordSendsTrimmedTextsAndLeavesEmptyOnesOut)
{
    site.on("POST", recordRoute, FakeReply::message(QJsonObject{{"task_closed", 1}}));

    // Blanks, a tab and a newline surround the texts, so the body below shows each of them
    // trimmed.
    const MeasurementResult full =
        awaitTask(repository.recordMeasurement({.addressLine = "  ул. Абая 10, кв. 5 ",
                                                .city = " Алматы",
                                                .dimensions = " 3200x600, h=2100 ",
                                                .enquiry = "CRM-OPP-7",
                                                .notes = "\tМДФ белый глянец\n",
                                                .photoFileNames = {"zamer-1.jpg", "zamer-2.jpg"}}));
    // Texts made only of blanks count as empty once trimmed, which leaves the enquiry alone in the
    // body.
    awaitTask(repository.recordMeasurement(
        {.addressLine = "  ", .city = "", .dimensions = "   ", .enquiry = "CRM-OPP-7"}));

    ASSERT_EQ(site.requests().size(), 2);
    EXPECT_EQ(site.requests()[0].body,
              QStringLiteral(R"({"enquiry":"CRM-OPP-7","dimensions":"3200x600, h=2100",)"
                             R"("notes":"МДФ белый глянец","address_line":"ул. Абая 10, кв. 5",)"
                             R"("city":"Алматы"})")
                  .toUtf8())
        << "no photo names: the uploads named the enquiry";
    EXPECT_EQ(site.requests()[1].body, R"({"enquiry":"CRM-OPP-7"})");
    // The result keeps the dimensions as the caller gave them, blanks included; only the request
    // carries the trimmed text.
    EXPECT_EQ(full.content, " 3200x600, h=2100 ");
    // The photo names are handed back to the caller although they were not sent.
    EXPECT_EQ(full.photoFileNames, (QStringList{"zamer-1.jpg", "zamer-2.jpg"}));
}

TEST_F(EnquiryRodoRepositoryTest, DraftSendsTheItemsAsOneJsonTextAndTheValidity)
{
    site.on("POST", draftRoute,
            FakeReply::message(QJsonObject{
                {"quotation", "SAL-QTN-3"}, {"valid_till", "2026-12-28"}, {"items", 2}}));

    // The first line has a rate of 0 and a blank description, the second has fractions and a
    // padded description, so both kinds of omission can be told apart: zero is sent, blank is not.
    const ProposalResult result = awaitTask(repository.draftProposal(
        "CRM-OPP-7", {{" Кухонный гарнитур ", 2, 0, "   "},
                      {"Монтаж", 1.5, 45000.5, " Фасады МДФ, столешница камень "}}));

    const QJsonObject body = only().json();
    // QJsonObject returns its keys sorted, so this checks only which keys exist; the order in
    // which they were sent is checked on the raw body in the next check.
    EXPECT_EQ(body.keys(), (QStringList{"enquiry", "items", "valid_days"}));
    EXPECT_TRUE(only().body.startsWith(R"({"enquiry":"CRM-OPP-7","items":")"));
    // The caller passes no validity; the repository adds 14 days itself.
    EXPECT_EQ(body.value("valid_days"), QJsonValue(14));
    ASSERT_TRUE(body.value("items").isString()) << "one JSON text, not a nested list";
    // The items need a second decoding, since the outer JSON holds them as a string.
    const QJsonArray items = decodedJson(body.value("items").toString()).toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().keys(), (QStringList{"item_code", "qty", "rate"}))
        << "no description when it is blank";
    EXPECT_EQ(items[0].toObject().value("item_code"), QJsonValue("Кухонный гарнитур"));
    EXPECT_EQ(items[0].toObject().value("qty").toDouble(), 2.0);
    EXPECT_EQ(items[0].toObject().value("rate").toDouble(), 0.0);
    EXPECT_TRUE(items[0].toObject().value("rate").isDouble());
    EXPECT_EQ(items[1].toObject().value("qty").toDouble(), 1.5);
    EXPECT_EQ(items[1].toObject().value("rate").toDouble(), 45000.5);
    EXPECT_EQ(items[1].toObject().value("description"),
              QJsonValue("Фасады МДФ, столешница камень"));
    // Positions in the text are compared because the parsed object no longer shows the order in
    // which the keys were written.
    EXPECT_TRUE(body.value("items").toString().indexOf("item_code") <
                body.value("items").toString().indexOf("\"qty\""))
        << "each line's keys in their order";

    EXPECT_EQ(result, (ProposalResult{"SAL-QTN-3", "2026-12-28"}));
}

TEST_F(EnquiryRodoRepositoryTest, AcceptSendsTheTrimmedDateAndReadsTheReplyWhereverItIs)
{
    site.on(
        "POST", acceptRoute,
        FakeReply::message(QJsonObject{{"sales_order", "SO-0042"}, {"deliver_on", "2027-01-05"}}));
    // The date is the first argument and the quotation the second, the reverse of their order in
    // the body.
    EXPECT_EQ(awaitTask(repository.acceptQuotation(" 2027-01-05 ", "SAL-QTN-3")),
              (OrderAcceptResult{"SO-0042", "2027-01-05"}));
    // Has to run before the next call, because only() expects a single request in the log.
    EXPECT_EQ(only().body, R"({"quotation":"SAL-QTN-3","deliver_on":"2027-01-05"})");

    // Without a `message` object the values stand in the reply itself.
    site.on("POST", acceptRoute,
            FakeReply::json(QJsonObject{{"message", "ok"}, {"sales_order", "SO-0043"}}));
    // The "message" here is a plain string, so the order is read from the top level. A missing
    // delivery date becomes an empty string, unlike a proposal's missing validity, which is
    // absent.
    EXPECT_EQ(awaitTask(repository.acceptQuotation("2027-01-05", "SAL-QTN-4")),
              (OrderAcceptResult{"SO-0043", ""}));

    // This reply has no "message" at all, and the quotation is again taken from the top level.
    site.on("POST", draftRoute, FakeReply::json(QJsonObject{{"quotation", "SAL-QTN-5"}}));
    EXPECT_EQ(awaitTask(repository.draftProposal("CRM-OPP-7", {})),
              (ProposalResult{"SAL-QTN-5", std::nullopt}));
}

TEST_F(EnquiryRodoRepositoryTest, WritesFailWithTheServersKinds)
{
    // The status reports success but there is no order name to return, so the call has to fail
    // instead of giving an empty result.
    site.on("POST", acceptRoute, FakeReply::raw(200, {}));
    // An empty success answer to a write may still have been saved.
    EXPECT_EQ(failureOf(repository.acceptQuotation("2027-01-05", "SAL-QTN-3")).message,
              UnreadableWriteAnswerFailure::defaultMessage());
    site.on("POST", draftRoute, FakeReply::failure(417, "ValidationError", {"Нет позиций"}));
    // An empty item list is not stopped before sending: the request goes out, and the server's own
    // refusal text reaches the caller.
    const Failure refused = failureOf(repository.draftProposal("CRM-OPP-7", {}));
    EXPECT_EQ(refused.kind, "ValidationFailure");
    EXPECT_EQ(refused.message, "Нет позиций");
}

} // namespace tavrik::test::enquiry_rodo_repository_test
