#include "core/api/frappe_client.h"
#include "core/api/multipart_form.h"
#include "core/api/strip_html.h"
#include "core/async/next_turn.h"

#include "support/debug_log.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

HttpClientOptions optionsFor(const QString &baseUrl)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    return options;
}

class FrappeClientTest : public ::testing::Test
{
protected:
    FakeSite site;
    FrappeClient client{HttpClient::create(optionsFor(site.url()))};
};

} // namespace

TEST_F(FrappeClientTest, GetSendsEveryQueryValueIntact)
{
    site.on("GET", "/api/method/app.api.search", FakeReply::message(QStringLiteral("ok")));
    const QString awkward = QStringLiteral("a+b %41&c=#d/е");
    const auto reply = test::awaitTask(client.callMethod(
        QStringLiteral("app.api.search"),
        MethodParams{{QStringLiteral("q"), awkward},
                     {QStringLiteral("city"), QStringLiteral("Алматы")},
                     {QStringLiteral("page length"), 20},
                     {QStringLiteral("ratio"), 1.5},
                     {QStringLiteral("open"), true},
                     {QStringLiteral("codes"), QJsonArray{QStringLiteral("A"), 2}}}));

    EXPECT_EQ(reply.value(QLatin1String("message")).toString(), QStringLiteral("ok"));
    ASSERT_EQ(site.requests().size(), 1);
    const RecordedRequest &request = site.requests().first();
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("q"), awkward},
        {QStringLiteral("city"), QStringLiteral("Алматы")},
        {QStringLiteral("page length"), QStringLiteral("20")},
        {QStringLiteral("ratio"), QStringLiteral("1.5")},
        {QStringLiteral("open"), QStringLiteral("true")},
        {QStringLiteral("codes"), QStringLiteral("[\"A\",2]")}};
    EXPECT_EQ(request.query, expected);
    EXPECT_FALSE(request.rawQuery.contains('+')) << request.rawQuery.constData();
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
}

TEST_F(FrappeClientTest, PostSendsParamsAsJsonBodyInTheirOrder)
{
    site.on("POST", "/api/method/app.api.save",
            FakeReply::json(QJsonObject{{QStringLiteral("message"), QJsonObject{{"name", "X-1"}}},
                                        {QStringLiteral("docs"), QJsonArray{}}}));
    const auto reply = test::awaitTask(client.callMethod(
        QStringLiteral("app.api.save"),
        MethodParams{{QStringLiteral("zeta"), 1500}, {QStringLiteral("alpha"), "a+b"}}, true));

    const RecordedRequest &request = site.requests().first();
    EXPECT_EQ(request.body, QByteArray(R"({"zeta":1500,"alpha":"a+b"})"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_TRUE(request.query.isEmpty());
    // The whole reply object comes back; callers read `message` themselves.
    EXPECT_TRUE(reply.contains(QLatin1String("docs")));
    EXPECT_EQ(reply.value(QLatin1String("message")).toObject().value("name").toString(), "X-1");
}

TEST_F(FrappeClientTest, PostWithoutParamsSendsNoBody)
{
    site.on("POST", "/api/method/app.api.ping", FakeReply::message(QStringLiteral("pong")));
    test::awaitTask(client.callMethod(QStringLiteral("app.api.ping"), std::nullopt, true));

    const RecordedRequest &request = site.requests().first();
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_FALSE(request.header("Content-Type").has_value());
}

namespace {

// A write, its reply read as an object or in the order the server wrote it.
QCoro::Task<> saveWarehouse(const FrappeClient &client, bool inOrder)
{
    const QString method = QStringLiteral("app.api.save");
    const MethodParams params{{QStringLiteral("name"), QStringLiteral("Склад 2")}};
    if (inOrder) {
        QCoro::Task<OrderedJsonValue> call = client.callMethodInOrder(method, params, true);
        co_await std::move(call);
    } else {
        QCoro::Task<QJsonObject> call = client.callMethod(method, params, true);
        co_await std::move(call);
    }
}

} // namespace

// A write answered with success but a body that cannot be read (cut short, empty, a page, not
// an object) may have been carried out, whichever way its reply is read: the user is not invited
// to send it again.
TEST_F(FrappeClientTest, AWritesSuccessThatCannotBeReadMayHaveBeenSaved)
{
    const FakeReply replies[] = {
        FakeReply::raw(200, R"({"message":{"name":"Склад 2","warehouse_na)", "application/json"),
        FakeReply::raw(200, {}, "application/json"),
        FakeReply::raw(200, "<html>Sign in to Wi-Fi</html>", "text/html"),
        FakeReply::json(QJsonArray{1}),
    };
    for (const FakeReply &reply : replies) {
        site.on("POST", "/api/method/app.api.save", reply);
        for (const bool inOrder : {false, true}) {
            SCOPED_TRACE(reply.body.toStdString() + (inOrder ? " (in order)" : ""));
            EXPECT_THROW(test::awaitTask(saveWarehouse(client, inOrder)),
                         UnreadableWriteAnswerFailure);
        }
    }
}

TEST_F(FrappeClientTest, DoctypeAndDocumentNameAreEncodedAsOneSegmentEach)
{
    site.on("GET", "/api/resource/*", FakeReply::data(QJsonObject{{"name", "x"}}));
    test::awaitTask(client.getDoc(QStringLiteral("Pending Action"), QStringLiteral("PA/2024 #1?")));

    EXPECT_EQ(site.requests().first().rawPath,
              QByteArray("/api/resource/Pending%20Action/PA%2F2024%20%231%3F"));
    EXPECT_TRUE(site.requests().first().rawQuery.isEmpty());
}

TEST_F(FrappeClientTest, GetListKeepsOnlyTheObjectsInServerOrder)
{
    site.on("GET", "/api/resource/Item",
            FakeReply::data(QJsonArray{QJsonObject{{"name", "B"}}, 5, QStringLiteral("text"),
                                       QJsonObject{{"name", "A"}}, QJsonValue(), QJsonArray{}}));
    const auto rows = test::awaitTask(
        client.getList(QStringLiteral("Item"), FrappeQuery({QStringLiteral("name")})));

    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("name").toString(), "B");
    EXPECT_EQ(rows[1].value("name").toString(), "A");
}

// A server that ignores the page asked for: the first objects asked are kept, in the server's
// order, whatever stands between them, and the log is told how many objects the reply held.
TEST_F(FrappeClientTest, GetListOfFarMoreRowsThanAskedKeepsTheFirstObjectsAndCountsThemAll)
{
    constexpr int objects = 12000; // a reply larger than is parsed at once
    QJsonArray elements{5, QStringLiteral("text")};
    for (int n = 0; n < objects; ++n) {
        elements.append(QJsonObject{{"name", QStringLiteral("R-%1").arg(n)}});
        if (n % 2 == 0)
            elements.append(QJsonValue());
    }
    site.on("GET", "/api/resource/Item", FakeReply::data(elements));
    const DebugLog log;
    const auto rows = awaitTask(client.getList(
        QStringLiteral("Item"), FrappeQuery({QStringLiteral("name")}, {}, {}, 0, 3)));

    QStringList names;
    for (const QJsonObject &row : rows)
        names << row.value("name").toString();
    EXPECT_EQ(names, (QStringList{"R-0", "R-1", "R-2"}));
    EXPECT_EQ(log.lines().filter(QStringLiteral("resource list")),
              QStringList{"resource list: the reply held 12000 rows where 3 were asked; the rest "
                          "left out"});
}

TEST_F(FrappeClientTest, RunDocMethodNamesThePendingActionAndSendsArgsOnlyWhenGiven)
{
    site.on("POST", "/api/method/run_doc_method", FakeReply::message(QStringLiteral("done")));
    test::awaitTask(client.runDocMethod(QStringLiteral("PA-0001"), QStringLiteral("approve")));
    test::awaitTask(client.runDocMethod(QStringLiteral("PA-0002"), QStringLiteral("reject"),
                                        QJsonObject{{"reason", "late"}}));

    ASSERT_EQ(site.requests().size(), 2);
    EXPECT_EQ(site.requests()[0].body,
              QByteArray(R"({"dt":"Pending Action","dn":"PA-0001","method":"approve"})"));
    EXPECT_EQ(site.requests()[1].body,
              QByteArray(R"({"dt":"Pending Action","dn":"PA-0002","method":"reject",)"
                         R"("args":{"reason":"late"}})"));
}

TEST_F(FrappeClientTest, UploadSendsFieldsThenTheTypedFilePart)
{
    site.on("POST", "/api/method/app.api.upload", FakeReply::message(QJsonObject{{"ok", true}}));
    const QByteArray bytes("\x00\x01photo\r\n--not-a-boundary", 26);
    test::awaitTask(client.uploadFile(
        QStringLiteral("app.api.upload"), bytes, QStringLiteral("замер \"1\".jpg"),
        MethodParams{{QStringLiteral("enquiry"), QStringLiteral("ENQ-7")},
                     {QStringLiteral("is_private"), 1}}));

    const RecordedRequest &request = site.requests().first();
    const QByteArray contentType = request.header("Content-Type").value_or(QByteArray());
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1);
    const QByteArray expected =
        boundary + "\r\nContent-Disposition: form-data; name=\"enquiry\"\r\n\r\nENQ-7\r\n" +
        boundary + "\r\nContent-Disposition: form-data; name=\"is_private\"\r\n\r\n1\r\n" +
        boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
        QStringLiteral("замер %221%22.jpg").toUtf8() + "\"\r\nContent-Type: image/jpeg\r\n\r\n" +
        bytes + "\r\n" + boundary + "--\r\n";
    EXPECT_EQ(request.body, expected);
}

TEST_F(FrappeClientTest, ALargeFileArrivesWholeAndOnce)
{
    // Larger than one slice of the body's copying, and not a whole number of slices.
    QByteArray bytes(20 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    site.on("POST", "/api/method/app.api.upload", FakeReply::message(QJsonObject{{"ok", true}}));
    // Twenty megabytes through the sanitizers take seconds on a busy machine: the time-out only
    // bounds a hang.
    test::awaitTask(
        client.uploadFile(QStringLiteral("app.api.upload"), bytes, QStringLiteral("big.xml")),
        120000);

    ASSERT_EQ(site.requests().size(), 1);
    const RecordedRequest &request = site.requests().first();
    const QByteArray contentType = request.header("Content-Type").value_or(QByteArray());
    const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1);
    const QByteArray head = boundary +
                            "\r\nContent-Disposition: form-data; name=\"file\"; "
                            "filename=\"big.xml\"\r\nContent-Type: application/xml\r\n\r\n";
    const QByteArray tail = "\r\n" + boundary + "--\r\n";
    ASSERT_EQ(request.body.size(), head.size() + bytes.size() + tail.size());
    EXPECT_TRUE(request.body.startsWith(head));
    EXPECT_TRUE(request.body.endsWith(tail));
    EXPECT_TRUE(request.body.mid(head.size(), bytes.size()) == bytes);
}

TEST(MultipartFormTest, FilesAreTypedByTheirExtension)
{
    EXPECT_EQ(MultipartForm::mediaTypeOf("plan.pdf"), "application/pdf");
    EXPECT_EQ(MultipartForm::mediaTypeOf("PHOTO.PNG"), "image/png");
    EXPECT_EQ(MultipartForm::mediaTypeOf("cabinet.zzq"), "application/octet-stream");
    EXPECT_EQ(MultipartForm::mediaTypeOf("noextension"), "application/octet-stream");
}

namespace {

struct ShapeCase
{
    const char *name;
    friend void PrintTo(const ShapeCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    std::function<QCoro::Task<>(const FrappeClient &)> call;
    std::string kind;
    QString message;
};

class ReplyShapeTest : public FrappeClientTest, public ::testing::WithParamInterface<ShapeCase>
{
};

QCoro::Task<> listCall(const FrappeClient &client)
{
    const FrappeQuery query({QStringLiteral("name")});
    co_await client.getList(QStringLiteral("Item"), query);
}

QCoro::Task<> docCall(const FrappeClient &client)
{
    const QString doctype = QStringLiteral("Item");
    co_await client.getDoc(doctype, QStringLiteral("A"));
}

QCoro::Task<> methodCall(const FrappeClient &client)
{
    co_await client.callMethod(QStringLiteral("app.api.x"));
}

const QString emptyBody = QStringLiteral("Empty response from the server.");

} // namespace

TEST_P(ReplyShapeTest, WrongShapesAreServerFailuresWithoutCode)
{
    const ShapeCase &shape = GetParam();
    site.on("GET", "*", shape.reply);
    const Failure failure = failureOf(shape.call(client));
    EXPECT_EQ(failure.kind, shape.kind);
    if (!shape.message.isNull()) {
        EXPECT_EQ(failure.message, shape.message);
    }
    EXPECT_FALSE(failure.code.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyShapeTest,
    ::testing::Values(
        ShapeCase{"ListWithoutDataList",
                  FakeReply::data(QJsonObject{{"name", "A"}}).withMember("ai_error_code", "X"),
                  listCall, "ServerFailure",
                  QStringLiteral("Unexpected response shape for a list.")},
        ShapeCase{"ListWithoutData", FakeReply::message(QJsonArray{}), listCall, "ServerFailure",
                  QStringLiteral("Unexpected response shape for a list.")},
        ShapeCase{"DocWithListData", FakeReply::data(QJsonArray{QJsonObject{}}), docCall,
                  "ServerFailure", QStringLiteral("Unexpected response shape for a document.")},
        ShapeCase{"EmptyBodyOfList", FakeReply::raw(200, {}), listCall, "ServerFailure", emptyBody},
        ShapeCase{"BlankBodyOfMethod", FakeReply::raw(200, " \r\n", "application/json"), methodCall,
                  "ServerFailure", emptyBody},
        ShapeCase{"NullBodyOfDoc", FakeReply::raw(200, "null", "application/json"), docCall,
                  "ServerFailure", emptyBody},
        ShapeCase{"MethodAnsweringAList", FakeReply::json(QJsonArray{1}), methodCall, "other",
                  QString()},
        ShapeCase{"MethodAnsweringHtml", FakeReply::raw(200, "<html>portal</html>", "text/html"),
                  methodCall, "other", QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlainWordsTest, TagsEntitiesLinesAndWhiteSpace)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<p>A&nbsp;&amp;&nbsp;B</p>\n\n<br>"), QStringLiteral("A & B")},
        {QStringLiteral("&amp;lt;b&gt; &quot;q&quot; &#39;s&#39; &apos;"),
         QStringLiteral("<b> \"q\" 's' '")},
        {QStringLiteral("  <div class=\"x\">Order\t\tready</div>  "),
         QStringLiteral("Order ready")},
        {QString(), QString()},
        // A line break and the end of a block part words that would otherwise run together.
        {QStringLiteral("Row 1: <b>qty</b><br>Row 2:<BR/>rate<p>a</p><li>b</li>c"),
         QStringLiteral("Row 1: qty\nRow 2:\nrate\na\nb\nc")},
        {QStringLiteral("&#1094;&#x435;&#X43D;&#x430; &#0; &#xD800; &#99999999;"),
         QStringLiteral("цена &#0; &#xD800; &#99999999;")},
    };
    for (const auto &[html, words] : cases)
        EXPECT_EQ(plainWords(html), words) << html.toStdString();
}

namespace {

// A reply far larger than the client parses at once: its rows, `last` as the last one, then
// `after` behind the reply.
QByteArray largeReply(const QByteArray &last, const QByteArray &after, int count = 8000)
{
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += R"({"name":"WO-)" + QByteArray::number(i) + R"(","status":"In Process","qty":)" +
                QByteArray::number(i) + "},";
    return R"({"message":{"total":)" + QByteArray::number(count) + R"(,"orders":[)" + rows + last +
           "]}}" + after;
}

struct LargeReplyCase
{
    const char *name;
    QByteArray last;
    QByteArray after;
};

class LargeReplyTest : public FrappeClientTest, public ::testing::WithParamInterface<LargeReplyCase>
{
};

QCoro::Task<> ordersCall(const FrappeClient &client)
{
    co_await client.callMethod(QStringLiteral("app.api.orders"));
}

} // namespace

TEST_P(LargeReplyTest, ReadsAsTheWholeReadingReadsIt)
{
    const QByteArray body = largeReply(GetParam().last, GetParam().after);
    ASSERT_GT(body.size(), 256 * 1024);
    site.on("GET", "/api/method/app.api.orders", FakeReply::raw(200, body, "application/json"));

    std::optional<QJsonObject> whole;
    std::exception_ptr wholeFailure;
    try {
        whole = FrappeClient::replyObject(body);
    } catch (...) {
        wholeFailure = std::current_exception();
    }
    const Failure failure = failureOf(ordersCall(client));
    const Failure expected = describe(wholeFailure);
    EXPECT_EQ(failure.kind, expected.kind);
    EXPECT_EQ(failure.message, expected.message);
    if (whole)
        EXPECT_EQ(test::awaitTask(client.callMethod(QStringLiteral("app.api.orders"))), *whole);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, LargeReplyTest,
    ::testing::Values(LargeReplyCase{"Rows", R"({"name":"WO-last"})", ""},
                      LargeReplyCase{"OtherElements", R"({"name":"WO-last"},"x",null,[1,{}])", ""},
                      LargeReplyCase{"BrokenLastRow", R"({"name":tru})", ""},
                      LargeReplyCase{"MissingComma", R"({"name":"WO-last"} {})", ""},
                      LargeReplyCase{"LoneSurrogate", R"({"name":"\u00e9\ud800"})", ""},
                      LargeReplyCase{"Trailing", "{}", " trailing"}),
    [](const auto &info) { return std::string(info.param.name); });

// A page left while its reply is read drops the call: the read goes on over the next turns and
// ends, freeing the reply, instead of waiting for good.
TEST_F(FrappeClientTest, AReplyWhoseReaderHasGoneIsStillReadToItsEnd)
{
    site.on("GET", "/api/method/app.api.orders",
            FakeReply::raw(200, largeReply("{}", "", 40000), "application/json"));
    auto reading = std::make_optional(client.callMethod(QStringLiteral("app.api.orders")));
    ASSERT_TRUE(waitUntil([] { return pausedForNextTurn() > 0; }));
    reading.reset();
    EXPECT_TRUE(waitUntil([] { return pausedForNextTurn() == 0; }, 60000));
}

namespace {

enum class DateHeader { Sent, Absent, Unreadable };

// A busy server whose clock stands `serverAhead` seconds ahead of the computer's, asking for a
// wait of five seconds by the date its own clock will then show.
struct BusyServerCase
{
    const char *name;
    qint64 serverAhead;
    DateHeader date;
};

void PrintTo(const BusyServerCase &busy, std::ostream *out)
{
    *out << busy.name;
}

class BusyServerTest : public FrappeClientTest, public ::testing::WithParamInterface<BusyServerCase>
{
};

QByteArray httpDate(const QDateTime &at)
{
    return QLocale::c()
        .toString(at.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

} // namespace

// The date names a moment on the server's clock: the wait meant is its distance from the reply's
// own Date, however far the computer's clock is off. Without a Date that can be read, the
// computer's clock is all there is to measure by.
TEST_P(BusyServerTest, WaitsAsLongAsTheServerMeant)
{
    const BusyServerCase &busy = GetParam();
    const QDateTime serverNow = QDateTime::currentDateTimeUtc().addSecs(busy.serverAhead);
    FakeReply reply = FakeReply::failure(429, QStringLiteral("TooManyRequestsError"))
                          .withHeader("Retry-After", httpDate(serverNow.addSecs(5)));
    if (busy.date == DateHeader::Sent)
        reply = reply.withHeader("Date", httpDate(serverNow));
    else if (busy.date == DateHeader::Unreadable)
        reply = reply.withHeader("Date", "a moment ago");
    site.on("GET", "/api/method/app.api.x", reply);

    std::optional<std::chrono::seconds> asked;
    try {
        awaitTask(client.callMethod(QStringLiteral("app.api.x")));
        ADD_FAILURE() << "a 429 is a failure";
    } catch (const TooManyRequestsFailure &failure) {
        asked = failure.retryAfter();
    } catch (...) {
        ADD_FAILURE() << "a 429 is a TooManyRequestsFailure";
    }
    ASSERT_TRUE(asked.has_value());
    if (busy.date == DateHeader::Sent) {
        EXPECT_EQ(*asked, std::chrono::seconds(5));
    } else {
        EXPECT_NEAR(double(asked->count()), 5.0, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, BusyServerTest,
    ::testing::Values(BusyServerCase{"ComputerAnHourSlow", 3600, DateHeader::Sent},
                      BusyServerCase{"ComputerAnHourFast", -3600, DateHeader::Sent},
                      BusyServerCase{"ClocksAgreeing", 0, DateHeader::Sent},
                      BusyServerCase{"NoDate", 0, DateHeader::Absent},
                      BusyServerCase{"UnreadableDate", 0, DateHeader::Unreadable}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// A resource list of `count` rows, every third followed by a null, `last` as its last element
// and `after` behind the reply.
QByteArray listReply(int count, const QByteArray &last = R"({"name":"LAST"})",
                     const QByteArray &after = "")
{
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += R"({"name":"R-)" + QByteArray::number(i) + R"(","qty":)" + QByteArray::number(i) +
                (i % 3 == 0 ? "},null," : "},");
    return R"({"data":[)" + rows + last + "]}" + after;
}

struct ListReplyCase
{
    const char *name;
    QByteArray body;
};

void PrintTo(const ListReplyCase &reply, std::ostream *out)
{
    *out << reply.name;
}

class ListReplyTest : public FrappeClientTest, public ::testing::WithParamInterface<ListReplyCase>
{
};

constexpr int rowsAsked = 3;

const FrappeQuery &askedQuery()
{
    static const FrappeQuery query({QStringLiteral("name")}, {}, {}, 0, rowsAsked);
    return query;
}

QCoro::Task<QJsonArray> listedObjects(const FrappeClient &client)
{
    auto reading = client.getList(QStringLiteral("Item"), askedQuery());
    const QList<QJsonObject> rows = co_await std::move(reading);
    QJsonArray array;
    for (const QJsonObject &row : rows)
        array.append(row);
    co_return array;
}

QCoro::Task<QJsonArray> listedRows(const FrappeClient &client)
{
    auto reading = client.getRows(QStringLiteral("Item"), askedQuery());
    co_return co_await std::move(reading);
}

// What a read gives: its failure, or its value, and the log's lines holding `logged`.
template<typename Value> struct Read
{
    Failure failure;
    Value value;
    QStringList log;
};

template<typename Value> Read<Value> readOf(QCoro::Task<Value> task, const QString &logged)
{
    const DebugLog log;
    Read<Value> read;
    try {
        read.value = awaitTask(std::move(task));
        read.failure = describe(nullptr);
    } catch (...) {
        read.failure = describe(std::current_exception());
    }
    read.log = log.lines().filter(logged);
    return read;
}

// A resource list's read, as a failure or its rows and what the log was told.
using Listing = Read<QJsonArray>;

Listing listing(QCoro::Task<QJsonArray> task)
{
    return readOf(std::move(task), QStringLiteral("resource list"));
}

// The list as a read of the whole body gives it: an empty body's failure, the data list's, or
// the first rows asked (objects only, or every element) and the log's line when there were more.
Listing wholeListing(const QByteArray &body, bool objectsOnly)
{
    Listing listed;
    listed.failure = describe(nullptr);
    HttpResponse response;
    response.body = body;
    const QJsonValue value = response.json();
    try {
        if (QByteArrayView(body).trimmed().isEmpty() || value.isNull())
            throw ServerFailure(QStringLiteral("Empty response from the server."));
        qsizetype held = 0;
        for (const QJsonValue element : FrappeClient::listElements(value)) {
            if (objectsOnly && !element.isObject())
                continue;
            if (++held <= rowsAsked)
                listed.value.append(element);
        }
        if (held > rowsAsked)
            listed.log.append(QStringLiteral("resource list: the reply held %1 rows where %2 were "
                                             "asked; the rest left out")
                                  .arg(held)
                                  .arg(rowsAsked));
    } catch (...) {
        listed.failure = describe(std::current_exception());
    }
    return listed;
}

void expectSameListing(const Listing &listed, const Listing &whole)
{
    EXPECT_EQ(listed.failure.kind, whole.failure.kind);
    EXPECT_EQ(listed.failure.message, whole.failure.message);
    EXPECT_EQ(listed.value, whole.value);
    EXPECT_EQ(listed.log, whole.log);
}

} // namespace

// A list read that asked for a few rows is read while its reply arrives; whatever the reply, the
// rows kept, the failure and the log's count are those of the whole body's reading.
TEST_P(ListReplyTest, ReadsAsTheWholeBodyReadsIt)
{
    const QByteArray &body = GetParam().body;
    site.on("GET", "/api/resource/Item", FakeReply::raw(200, body, "application/json"));
    {
        SCOPED_TRACE("objects");
        expectSameListing(listing(listedObjects(client)), wholeListing(body, true));
    }
    {
        SCOPED_TRACE("every element");
        expectSameListing(listing(listedRows(client)), wholeListing(body, false));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ListReplyTest,
    ::testing::Values(
        ListReplyCase{"FarMoreRowsThanAsked", listReply(9000)},
        ListReplyCase{"FewerRowsThanAsked", listReply(1)},
        ListReplyCase{"AsManyAsAsked", listReply(2)}, ListReplyCase{"EmptyList", R"({"data":[]})"},
        ListReplyCase{"AsTheServerWritesIt",
                      "{\n \"data\": [\n  {\n   \"name\": \"\\u0428\\u043a\\u0430\\u0444 "
                      "\\\"]}\",\n   \"qty\": 2.5\n  },\n  5,\n  {\n   \"name\": \"B\"\n  },\n  "
                      "{\n   \"name\": [\"[\", {}]\n  },\n  {\n   \"name\": \"D\"\n  }\n ]\n}"},
        ListReplyCase{"OtherMembersAroundTheList",
                      R"({"keys":["data"],"data":[{"name":"A"},{"name":"B"},{"name":"C"},)"
                      R"({"name":"D"}],"total":4})"},
        ListReplyCase{"BrokenRowFarBeyondThoseAsked", listReply(9000, R"({"name":tru})")},
        ListReplyCase{"MissingCommaFarBeyond", listReply(9000, R"({"name":"A"} {})")},
        ListReplyCase{"LoneSurrogateFarBeyond", listReply(9000, R"({"name":"\ud800"})")},
        ListReplyCase{"TabInARowFarBeyond", listReply(9000, "{\"name\":\"a\tb\"}")},
        ListReplyCase{"TextAfterTheReply", listReply(9000, "{}", " trailing")},
        ListReplyCase{"CutShort", listReply(9000).chopped(2)},
        ListReplyCase{"ListTwice", R"({"data":[{"name":"A"}],"data":[{"name":"B"}]})"},
        ListReplyCase{"NoList", R"({"message":[{"name":"A"}]})"},
        ListReplyCase{"AList", R"([{"name":"A"}])"}, ListReplyCase{"Empty", ""},
        ListReplyCase{"Null", "null"},
        ListReplyCase{"APortalsPage", "<html><body>Sign in to the network</body></html>"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

const QString ordersMethod = QStringLiteral("app.api.orders");

// A method's list reply: `count` rows under "orders" of its message (of the reply itself when
// `atTop`), every third followed by a null, `last` as the list's last element.
QByteArray methodListReply(int count, bool atTop = false,
                           const QByteArray &last = R"({"name":"LAST"})")
{
    const QByteArray list = listReply(count, last).replace(R"({"data":)", R"({"orders":)");
    if (atTop)
        return R"({"message":null,"total":)" + QByteArray::number(count) + "," + list.mid(1);
    return R"({"message":)" + list.chopped(1) + R"(,"total":)" + QByteArray::number(count) + "}}";
}

struct MethodListCase
{
    const char *name;
    FakeReply reply;
};

void PrintTo(const MethodListCase &reply, std::ostream *out)
{
    *out << reply.name;
}

class MethodListReplyTest : public FrappeClientTest,
                            public ::testing::WithParamInterface<MethodListCase>
{
};

// An HTTP client over loopback that counts the pieces of a body handed to a reader of them.
class PieceCountingClient : public HttpClient
{
public:
    explicit PieceCountingClient(const QString &baseUrl)
        : HttpClient(optionsFor(baseUrl))
    {
    }

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        if (request.onBodyPiece) {
            request.onBodyPiece = [this,
                                   reader = std::move(request.onBodyPiece)](QByteArrayView piece) {
                ++pieces;
                reader(piece);
            };
        }
        return HttpClient::send(std::move(request));
    }

    int pieces = 0;
};

// A method's read, as a failure or its reply and what the log was told of rows left out.
using MethodListing = Read<QJsonObject>;

MethodListing methodListing(QCoro::Task<QJsonObject> task)
{
    return readOf(std::move(task), QStringLiteral("were asked"));
}

// `list` with its first rows asked, and the log's line when it held more.
QJsonValue firstOf(const QJsonValue &list, QStringList &log)
{
    if (!list.isArray() || list.toArray().size() <= rowsAsked)
        return list;
    log << QStringLiteral("orders: the reply held %1 rows where %2 were asked; the rest left out")
               .arg(list.toArray().size())
               .arg(rowsAsked);
    QJsonArray kept;
    for (int i = 0; i < rowsAsked; ++i)
        kept.append(list.toArray().at(i));
    return kept;
}

// The reply as the whole reading of its body gives it (callMethod), its orders cut to the first
// rows asked in the message and at the top.
MethodListing wholeMethodListing(const FrappeClient &client)
{
    MethodListing whole = methodListing(client.callMethod(ordersMethod));
    whole.log.clear();
    QJsonObject message = whole.value.value(QLatin1String("message")).toObject();
    if (message.contains(QLatin1String("orders"))) {
        message.insert(QStringLiteral("orders"),
                       firstOf(message.value(QLatin1String("orders")), whole.log));
        whole.value.insert(QStringLiteral("message"), message);
    }
    if (whole.value.contains(QLatin1String("orders")))
        whole.value.insert(QStringLiteral("orders"),
                           firstOf(whole.value.value(QLatin1String("orders")), whole.log));
    return whole;
}

} // namespace

// A method's list read that asked for a few rows is read while its reply arrives, a piece at a
// time; whatever the reply, the failure, the reply kept (its lists of orders holding only the
// rows asked) and the log's count are those of the whole body's reading.
TEST_P(MethodListReplyTest, ReadsAsTheWholeBodyReadsItKeepingOnlyTheRowsAsked)
{
    site.on("GET", "/api/method/" + ordersMethod, GetParam().reply);
    auto http = std::shared_ptr<PieceCountingClient>(new PieceCountingClient(site.url()));
    const FrappeClient counted(http);
    const RowsAsked asked{
        {{"message", "orders"}, {"orders"}}, rowsAsked, RowsAsked::Rows::elements};
    const MethodListing listed =
        methodListing(counted.callMethodForRows(ordersMethod, {}, asked, "orders"));
    const MethodListing whole = wholeMethodListing(client);

    EXPECT_EQ(listed.failure.kind, whole.failure.kind);
    EXPECT_EQ(listed.failure.message, whole.failure.message);
    EXPECT_EQ(listed.failure.code, whole.failure.code);
    EXPECT_EQ(listed.value, whole.value);
    EXPECT_EQ(listed.log, whole.log);
    // Far more rows than one piece of the body holds arrive in many, each read as it came.
    if (GetParam().reply.body.size() > 1024 * 1024 && GetParam().reply.status == 200)
        EXPECT_GT(http->pieces, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, MethodListReplyTest,
    ::testing::Values(
        MethodListCase{"FarMoreRowsThanAsked",
                       FakeReply::raw(200, methodListReply(40000), "application/json")},
        MethodListCase{"AtTheTopBesideANullMessage",
                       FakeReply::raw(200, methodListReply(40000, true), "application/json")},
        MethodListCase{"FewerRowsThanAsked",
                       FakeReply::raw(200, methodListReply(1), "application/json")},
        MethodListCase{"BrokenRowFarBeyondThoseAsked",
                       FakeReply::raw(200, methodListReply(40000, false, R"({"name":tru})"),
                                      "application/json")},
        MethodListCase{"CutShort",
                       FakeReply::raw(200, methodListReply(40000).chopped(3), "application/json")},
        MethodListCase{"APortalsPage",
                       FakeReply::raw(200, "<html><body>Sign in</body></html>", "text/html")},
        MethodListCase{"Empty", FakeReply::raw(200, "", "application/json")},
        MethodListCase{"ServersRefusal",
                       FakeReply::failure(417, "ValidationError", {"Limit too large"})},
        MethodListCase{"Busy", FakeReply::failure(429, "TooManyRequestsError", {"Slow down"})},
        MethodListCase{"ServerErrorPage",
                       FakeReply::raw(500, methodListReply(40000).prepend("Traceback "))}),
    [](const auto &info) { return std::string(info.param.name); });
