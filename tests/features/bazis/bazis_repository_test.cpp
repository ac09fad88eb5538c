/*
 * Runs the repository through the HTTP client against a fake site, checking what is sent and how
 * replies turn into results or failures. A test first sets the reply for a route, then awaits the
 * call or its failure, and where the upload itself matters reads the recorded request back as form
 * parts. The fixture holds the site and the client options, and its repository() builds a new
 * repository from them on every call. Changes to the options must therefore come before that call.
 */
#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "features/bazis/data/bazis_repository.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tavrik::test::bazis_repository_test {

// Built from the repository's own path constants, so a changed path moves the fake route along
// with it and these tests do not pin its spelling.
const QString inspectRoute = QStringLiteral("/api/method/") + BazisRepository::inspectPath;
const QString importRoute = QStringLiteral("/api/method/") + BazisRepository::importPath;

// Tests rely on its contents: one product, whose first part is named "Бок", and totals that count
// one product.
const QJsonObject preview{
    {"products", QJsonArray{QJsonObject{{"name", "Шкаф"},
                                        {"parts", QJsonArray{QJsonObject{{"name", "Бок"}}}}}}},
    {"totals", QJsonObject{{"products", 1}, {"parts", 1}}}};

class BazisRepositoryTest : public ::testing::Test
{
protected:
    // GoogleTest builds a fresh fixture for each test, so replies, recorded requests and changed
    // options do not carry over to the next.
    FakeSite site;
    HttpClientOptions options;

    BazisRepository
    repository(std::chrono::milliseconds receive = BazisRepository::uploadReceiveTimeout)
    {
        options.baseUrl = site.url();
        // Returned by value. Where a test calls a method on this temporary inside awaitTask or
        // failureOf, it lives to the end of that full expression, and so through the wait.
        return BazisRepository(FrappeClient(HttpClient::create(options)), receive);
    }

    QStringList fieldNames(const RecordedRequest &request)
    {
        // Names stay in the order the parts were sent, which lets a comparison check the order as
        // well as the set.
        QStringList names;
        for (const FormPart &part : formParts(request))
            names.append(part.name);
        return names;
    }
};

TEST_F(BazisRepositoryTest, InspectionSendsTheFileAloneUnderItsName)
{
    site.on("POST", inspectRoute, FakeReply::message(preview));
    const BazisInspectResult result =
        awaitTask(repository().inspectSpecification("<xml/>", "кухня 1.xml"));
    ASSERT_EQ(result.products.size(), 1);
    EXPECT_EQ(result.products.first().parts.first().name, "Бок");
    const QList<FormPart> parts = formParts(site.requestsTo(inspectRoute).first());
    // A single part shows that an inspection adds no other field to the upload.
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts.first().name, "file");
    EXPECT_EQ(parts.first().fileName, "кухня 1.xml");
    EXPECT_EQ(parts.first().bytes, "<xml/>");
}

TEST_F(BazisRepositoryTest, ImportSendsTheTrimmedSalesOrderFirstAndOnlyWhenNotBlank)
{
    site.on("POST", importRoute, FakeReply::message(QJsonObject{{"products", QJsonArray{}}}));
    // No value, a null string and blanks must all leave the sales_order field out, not send it
    // empty.
    const std::pair<std::optional<QString>, QStringList> cases[] = {
        {QStringLiteral("  SO-1  "), {"sales_order", "file"}},
        {std::nullopt, {"file"}},
        {QString(), {"file"}},
        {QStringLiteral("   "), {"file"}},
    };
    for (const auto &[salesOrder, fields] : cases) {
        // Without this, first() below would keep returning the request of the first row.
        site.clearRequests();
        awaitTask(repository().importSpecification("<xml/>", "a.xml", salesOrder));
        const RecordedRequest request = site.requestsTo(importRoute).first();
        EXPECT_EQ(fieldNames(request), fields) << salesOrder.value_or("none").toStdString();
        // In a row with two fields the order number is the first part; in the others the first
        // part is the file.
        if (fields.size() == 2) {
            EXPECT_EQ(formParts(request).first().bytes, "SO-1");
        }
    }
}

TEST_F(BazisRepositoryTest, AnEmptyFileIsRefusedUnsent)
{
    EXPECT_EQ(failureOf(repository().inspectSpecification({}, "a.xml")).message, "Пустой файл.");
    // The sales order is a usable one, so the refusal comes from the empty bytes alone.
    const Failure failure = failureOf(repository().importSpecification({}, "a.xml", "SO-1"));
    EXPECT_EQ(failure.kind, "ValidationFailure");
    EXPECT_EQ(failure.message, "Пустой файл.");
    // Covers both calls above: the refusal happens before any request goes out.
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(BazisRepositoryTest, ThePayloadIsAnObjectWithKeysOrTheOperationsFailure)
{
    struct Case
    {
        const char *reply;
        bool read;
    };
    // A message that is not null wins over data, so "ok" beside a readable data object is still
    // refused, while a null or absent message lets data be read. A further message or data wrapper
    // inside the message is opened too. An empty object counts as no payload.
    for (const Case &c :
         {Case{R"({"message":"ok"})", false}, Case{R"({"message":{}})", false},
          Case{R"({"message":[1]})", false}, Case{R"({"data":{}})", false}, Case{R"({})", false},
          Case{R"({"message":"ok","data":{"products":[]}})", false},
          Case{R"({"message":null,"data":{"products":[{"name":"D"}]}})", true},
          Case{R"({"data":{"products":[{"name":"D"}]}})", true},
          Case{R"({"message":{"message":{"products":[{"name":"D"}]}}})", true},
          Case{R"({"message":{"data":{"products":[{"name":"D"}]}}})", true},
          Case{R"({"message":{"products":[{"name":"D"}]}})", true}}) {
        const QJsonObject reply = QJsonDocument::fromJson(c.reply).object();
        site.on("POST", inspectRoute, FakeReply::json(reply));
        site.on("POST", importRoute, FakeReply::json(reply));
        // Readable rows go through the inspection alone; the import is called just for the refused
        // ones.
        if (c.read) {
            EXPECT_EQ(
                awaitTask(repository().inspectSpecification("x", "a.xml")).products.first().name,
                "D")
                << c.reply;
            continue;
        }
        // The same reply fails both operations, each with its own wording, so the message shows
        // that the failure text belongs to the operation and not to the reply.
        const Failure inspecting = failureOf(repository().inspectSpecification("x", "a.xml"));
        EXPECT_EQ(inspecting.kind, "ServerFailure") << c.reply;
        EXPECT_EQ(inspecting.message, BazisRepository::inspectFailure) << c.reply;
        EXPECT_EQ(failureOf(repository().importSpecification("x", "a.xml", {})).message,
                  BazisRepository::importFailure)
            << c.reply;
    }
}

TEST_F(BazisRepositoryTest, RefusalsAndDropsPassThroughAsTheServerClientWordsThem)
{
    site.on("POST", inspectRoute,
            FakeReply::failure(417, "ValidationError", {"Файл не является выгрузкой БАЗИС"}));
    // The server's own text must reach the caller and not be replaced by inspectFailure, which is
    // for replies without a payload.
    EXPECT_EQ(failureOf(repository().inspectSpecification("x", "a.xml")).message,
              "Файл не является выгрузкой БАЗИС");
    site.on("POST", importRoute, FakeReply::drop());
    EXPECT_EQ(failureOf(repository().importSpecification("x", "a.xml", {})).kind, "NetworkFailure");
}

TEST_F(BazisRepositoryTest, UploadsWaitLongerForTheServersReadingThanOtherRequests)
{
    // Both time-outs shortened: an answer after 600 ms is later than the client's 300 ms.
    options.receiveTimeout = 300ms;
    // Answered 600 ms after the server has read it, however long the ping before it took on a
    // loaded machine.
    site.on("POST", inspectRoute, [this](const RecordedRequest &) {
        // The timer starts when the handler gets the request, and the site is its context object,
        // so the callback cannot run once the site is gone.
        QTimer::singleShot(600, &site, [this] { site.answerStalled(FakeReply::message(preview)); });
        return FakeReply::stall();
    });
    site.on("GET", "/api/method/ping", FakeReply::stall());
    // Must come before the plain client: repository() also fills in options.baseUrl, which that
    // client needs.
    const BazisRepository slow = repository(3000ms);
    const FrappeClient plain(HttpClient::create(options));
    // The ping is left unanswered, and its failure shows that the 300 ms limit is in force for
    // ordinary calls.
    EXPECT_EQ(failureOf(plain.callMethod("ping", std::nullopt, false)).kind, "NetworkFailure");
    // The answer at 600 ms falls between the 300 ms of the options and the 3000 ms given to the
    // repository, so success means the upload used the longer limit.
    EXPECT_EQ(awaitTask(slow.inspectSpecification("x", "a.xml")).totals.products, 1);
}

} // namespace tavrik::test::bazis_repository_test
