// Hostile rows in the lists the server sends, each between two good rows and read over HTTP by
// its repository: a null where absence is allowed reads as absent, a list or a map in a text
// field is no text, a number beyond every range and text that looks like HTML are taken as
// what they are, and a row that cannot be read is left out, unless its list fails as a whole.

#include "core/api/http_client.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/customers/data/customer_repository.h"
#include "features/deals/data/deal_repository.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/items/data/items_repository.h"
#include "features/leads/data/lead_repository.h"
#include "features/materials/data/materials_repository.h"
#include "features/notifications/data/notification_repository.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/data/workstation_repository.h"
#include "features/quotes/data/quote_repository.h"
#include "features/tasks/data/task_repository.h"
#include "features/team/data/team_repository.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouses/data/warehouses_repository.h"

#include "support/debug_log.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tavrik {
namespace {

using test::FakeReply;

// What a list made of the hostile row and its two neighbours reads as: one line per row read,
// or "fails" when the list fails as a whole.
using PageReader = std::function<QStringList(test::FakeSite &, FrappeClient, const QJsonArray &)>;

// A dash stands for an absent value, so it can be told from an empty text: "A|Pending||-" has an
// empty skill and no entity name.
QString optionalText(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("-");
}

// QString::number writes up to six significant digits and turns to an exponent for large values,
// so 1500 reads "1500" and 1e308 reads "1e+308".
QString numberText(const std::optional<double> &number)
{
    return number ? QString::number(*number) : QStringLiteral("-");
}

// Takes a plain function pointer, so the lambdas passed in may capture nothing. The row type
// cannot be deduced from a lambda, which is why callers spell it out, as in lines<Lead>(...).
template<typename Row> QStringList lines(const QList<Row> &rows, QString (*line)(const Row &))
{
    QStringList read;
    for (const Row &row : rows)
        read << line(row);
    return read;
}

// For the lists where the name is enough to tell which rows were kept.
template<typename Row> QStringList names(const QList<Row> &rows)
{
    QStringList read;
    for (const Row &row : rows)
        read << row.name;
    return read;
}

// Lists under this path are answered with FakeReply::data; those under methodPath with
// FakeReply::message. The two must not be mixed within a reader.
QString resourcePath(const QString &doctype)
{
    return QStringLiteral("/api/resource/") + doctype;
}

QString methodPath(const QString &method)
{
    return QStringLiteral("/api/method/") + method;
}

// Each reader, its list served the way the server sends it, and a line of what a row reads as.
const std::map<std::string, PageReader> &readers()
{
    // Built on the first call and kept for the whole run, so references into it stay valid. A
    // std::map goes through its keys in alphabetical order, and the last expectation of this file
    // depends on that.
    static const std::map<std::string, PageReader> all{
        {"notifications",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             // Each reader sets its own reply before it fetches, so one can be run twice on the
             // same site with different rows, as both tests do.
             site.on("GET", resourcePath(NotificationRepository::doctype), FakeReply::data(rows));
             // The repository is a temporary, but it lives to the end of the full expression and
             // so outlasts the awaited task. The rows are copied out of the page before both are
             // gone.
             const auto read =
                 test::awaitTask(
                     NotificationRepository(std::move(client)).fetchPage(QStringLiteral("u"), 0))
                     .rows;
             // The type is written back in its wire form. A null, a number or a list there all
             // read as Alert, so the line shows the fallback and not what was sent.
             return lines<AppNotification>(read, [](const AppNotification &n) {
                 return n.name + "|" + wireOf(n.type) + "|" + n.subject;
             });
         }},
        {"pending actions",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(PendingActionRepository::doctype), FakeReply::data(rows));
             const auto read =
                 test::awaitTask(PendingActionRepository(std::move(client)).fetchPage(0, {})).rows;
             // The skill is a plain text and shows as empty when it cannot be read; the entity
             // name is optional and shows as a dash.
             return lines<PendingAction>(read, [](const PendingAction &a) {
                 return a.name + "|" + pendingActionStatusWire(a.status) + "|" + a.agentSkill +
                        "|" + optionalText(a.entityName);
             });
         }},
        {"quotes",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(QuoteRepository::doctype), FakeReply::data(rows));
             const auto read =
                 test::awaitTask(QuoteRepository(std::move(client)).fetchPage(0, {}, {})).rows;
             // title() is printed instead of the customer field, so the line also covers the
             // fallback: with a list for a customer, quote Q reads "Q|Draft|Q|-".
             return lines<Quote>(read, [](const Quote &q) {
                 return q.name + "|" + quoteStatusWire(q.status) + "|" + q.title() + "|" +
                        numberText(q.grandTotal);
             });
         }},
        {"leads",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(LeadRepository::doctype), FakeReply::data(rows));
             const auto read =
                 test::awaitTask(LeadRepository(std::move(client)).fetchPage(0, {}, {})).rows;
             // displayName() falls back to the lead's name when lead_name is not a text, while an
             // unread status stays empty.
             return lines<Lead>(read, [](const Lead &l) {
                 return l.name + "|" + l.status + "|" + l.displayName();
             });
         }},
        {"deals",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(DealRepository::doctype), FakeReply::data(rows));
             const auto read =
                 test::awaitTask(DealRepository(std::move(client)).fetchPage(0, {}, {})).rows;
             // An organisation that cannot be read shows as a long dash made by the deal itself;
             // the short "-" for the next step comes from optionalText.
             return lines<Deal>(read, [](const Deal &d) {
                 return d.name + "|" + d.organization + "|" + optionalText(d.nextStep);
             });
         }},
        {"customers",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(CustomerRepository::doctype), FakeReply::data(rows));
             const auto read =
                 test::awaitTask(CustomerRepository(std::move(client)).fetchPage(0, {})).rows;
             // A missing organisation name is filled with the customer's own name, so C alone
             // reads "C|C|-".
             return lines<Customer>(read, [](const Customer &c) {
                 return c.name + "|" + c.organizationName + "|" + numberText(c.annualRevenue);
             });
         }},
        {"tasks",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", resourcePath(TaskRepository::doctype), FakeReply::data(rows));
             // fetchPage() gives the list itself here, not a page with a rows member.
             const auto read = test::awaitTask(TaskRepository(std::move(client)).fetchPage());
             // The id is a whole number, so the name of a task has to fit one: 7 is read, while
             // 1e20 makes the list fail.
             return lines<WorkTask>(read, [](const WorkTask &t) {
                 return QString::number(t.id) + "|" + t.title + "|" + optionalText(t.assignedTo);
             });
         }},
        {"sales orders",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             // The rows sit under "orders" inside the message, and no total is sent with them.
             site.on("GET", methodPath(SalesOrderRepository::salesOrdersPath),
                     FakeReply::message(QJsonObject{{"orders", rows}}));
             const auto read =
                 test::awaitTask(SalesOrderRepository(std::move(client)).fetchPage(20, {}));
             return lines<SalesOrder>(read.rows, [](const SalesOrder &o) {
                 return o.name + "|" + o.customer + "|" + optionalText(o.stateText);
             });
         }},
        {"work orders",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(WorkOrderRepository::workOrdersPath),
                     FakeReply::message(QJsonObject{{"orders", rows}}));
             const auto read =
                 test::awaitTask(WorkOrderRepository(std::move(client)).fetchPage(20, {})).rows;
             // The quantity is a plain number, not an optional one, so a value that cannot be
             // read, such as "1e999", shows as 0 and not as a dash.
             return lines<WorkOrder>(read, [](const WorkOrder &o) {
                 return o.name + "|" + optionalText(o.productionItem) + "|" +
                        QString::number(o.qty);
             });
         }},
        {"items",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             // The message is the array itself here, without a key around it.
             site.on("GET", methodPath(ItemsRepository::itemsPath), FakeReply::message(rows));
             const auto read = test::awaitTask(ItemsRepository(std::move(client)).list());
             // The code is printed beside the name because it has fallbacks of its own: a list in
             // "code" gives way to "item_code", and a null with no item code gives way to the
             // name.
             return lines<Item>(read, [](const Item &i) {
                 return i.code + "|" + i.name + "|" + i.unit + "|" + numberText(i.price);
             });
         }},
        {"team",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(TeamRepository::membersPath), FakeReply::message(rows));
             const auto read =
                 test::awaitTask(TeamRepository(std::move(client)).fetchTeamMembers());
             // The address identifies a member and also serves as the name shown when full_name is
             // not a text.
             return lines<TeamMember>(
                 read, [](const TeamMember &m) { return m.email + "|" + m.displayName; });
         }},
        {"warehouses",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(WarehousesRepository::listingPath),
                     FakeReply::message(rows));
             const auto read =
                 test::awaitTask(WarehousesRepository(std::move(client)).fetchWarehouses());
             // The id comes from "warehouse"; when that is a list, the name takes its place,
             // giving "Main|Main".
             return lines<WarehouseEntry>(
                 read, [](const WarehouseEntry &w) { return w.id + "|" + w.name; });
         }},
        {"hardware",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(HardwareRepository::method), FakeReply::message(rows));
             const auto read = test::awaitTask(
                 HardwareRepository(std::move(client)).fetchHardware({}, 0, {}, {}));
             // A name that is not a text is replaced by the id, so the line repeats it: "H|H|-".
             return lines<HardwareItem>(read.rows, [](const HardwareItem &h) {
                 return h.id + "|" + h.name + "|" + optionalText(h.brand);
             });
         }},
        {"materials",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(MaterialsRepository::listMethod), FakeReply::message(rows));
             const auto read = test::awaitTask(
                 MaterialsRepository(std::move(client)).fetchMaterials(0, {}, {}, {}, {}));
             return lines<MaterialItem>(read.rows, [](const MaterialItem &m) {
                 return m.id + "|" + m.name + "|" + optionalText(m.manufacturer);
             });
         }},
        {"work-order operations",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(WorkOrderRepository::operationsPath),
                     FakeReply::message(QJsonObject{{"operations", rows}}));
             // This reader and the six after it have no hostile rows in the tables below; they
             // serve the test of oversized replies, where the name is enough to tell the rows
             // apart.
             return names(test::awaitTask(
                 WorkOrderRepository(std::move(client)).fetchOperations(QStringLiteral("W"))));
         }},
        {"workstations",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(WorkstationRepository::workstationsPath),
                     FakeReply::message(QJsonObject{{"workstations", rows}}));
             return names(
                 test::awaitTask(WorkstationRepository(std::move(client)).fetchWorkstations()));
         }},
        {"station queue",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(WorkstationRepository::stationQueuePath),
                     FakeReply::message(QJsonObject{{"operations", rows}}));
             return names(test::awaitTask(
                 WorkstationRepository(std::move(client)).fetchStationQueue(QStringLiteral("S"))));
         }},
        {"deliveries",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             // Deliveries come from the sales order repository, under a path and a key of their
             // own.
             site.on("GET", methodPath(SalesOrderRepository::deliveriesPath),
                     FakeReply::message(QJsonObject{{"deliveries", rows}}));
             return names(test::awaitTask(
                 SalesOrderRepository(std::move(client)).fetchDeliveries(QStringLiteral("S"))));
         }},
        {"material requests",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(ReceivingRepository::requestsPath),
                     FakeReply::message(QJsonObject{{"requests", rows}}));
             return names(test::awaitTask(
                 ReceivingRepository(std::move(client)).fetchOrderableMaterialRequests()));
         }},
        {"purchase orders",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(ReceivingRepository::ordersPath),
                     FakeReply::message(QJsonObject{{"orders", rows}}));
             return names(test::awaitTask(
                 ReceivingRepository(std::move(client)).fetchReceivablePurchaseOrders()));
         }},
        {"stock",
         [](test::FakeSite &site, FrappeClient client, const QJsonArray &rows) {
             site.on("GET", methodPath(StockRepository::stockPath),
                     FakeReply::message(QJsonObject{{"items", rows}}));
             const auto read = test::awaitTask(StockRepository(std::move(client)).fetchStock());
             // A stock row is known by its item code. The good rows carry just a name, so this
             // line also relies on the code being taken from it.
             return lines<StockPosition>(read.items,
                                         [](const StockPosition &p) { return p.itemCode; });
         }},
    };
    return all;
}

// A good row of each list, told apart by `n`.
QJsonObject goodRow(const std::string &reader, int n)
{
    // The rows hold as little as their reader needs, leaving the other fields to their defaults:
    // for customers, n = 1 reads as "R1|R1|-".
    const QString name = QStringLiteral("R%1").arg(n);
    // A task is known by a number, so `n` goes in as it is and the text becomes the title: n = 1
    // reads as "1|R1|-".
    if (reader == "tasks")
        return {{"name", n}, {"title", name}};
    // A member is known by the address, so the name goes there and into the full name.
    if (reader == "team")
        return {{"email", name}, {"full_name", name}};
    // The id of a warehouse is read from its own key, so both keys are filled with the same text.
    if (reader == "warehouses")
        return {{"warehouse", name}, {"name", name}};
    return {{"name", name}};
}

// One hostile row and its expected outcome. The strings are literals, so the pointers stay valid
// for the whole run.
struct RowCase
{
    // Must be a key of readers(): the lookup uses at(), which throws for an unknown name.
    const char *reader;
    // The JSON text of one object. A text that does not parse would turn into an empty object, so
    // a slip here tests a different row without saying so.
    const char *row;
    const char *readAs; // the hostile row's line, "left out", or "fails"
};

// Each case gets a site and a client of its own, so no reply or request passes from one to the
// next.
class ServerRows : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(ServerRows, OneRowDecidesOnlyForItself)
{
    const RowCase &c = GetParam();
    const PageReader &read = readers().at(c.reader);
    test::FakeSite site;
    HttpClientOptions options;
    options.baseUrl = site.url();
    const FrappeClient client(HttpClient::create(options));
    // The hostile row stands in the middle, so the result shows that reading goes on after it and
    // that the row before it is kept.
    const QJsonArray rows{goodRow(c.reader, 1), QJsonDocument::fromJson(c.row).object(),
                          goodRow(c.reader, 2)};
    // The lines of the good rows alone, as their reader gives them.
    const QStringList good = read(site, client, QJsonArray{rows[0], rows[2]});

    // Started after the good rows were read alone, so it hears just the reading of the mixed list.
    const test::DebugLog log;
    QStringList expected;
    QStringList got;
    // A list that fails as a whole throws from the awaited task. It is turned into a line, so that
    // failing is compared in the same way as the other outcomes.
    try {
        got = read(site, client, rows);
    } catch (const std::exception &) {
        got = QStringList{"fails"};
    }
    // Decoded as UTF-8 because an expected line may hold a character outside ASCII, such as the
    // long dash for a deal's organisation.
    const QString readAs = QString::fromUtf8(c.readAs);
    if (readAs == "fails")
        expected = QStringList{"fails"};
    else if (readAs == "left out")
        expected = good;
    else
        expected = QStringList{good[0], readAs, good[1]};
    // For a row that is read, the three lines must also come in the order sent: good, hostile,
    // good.
    EXPECT_EQ(got, expected) << c.row;
    QStringList counted;
    for (const QString &line : log.lines()) {
        // Keeps the part after the last ": ", so a line that ends in ": 1 rows left out" counts as
        // "1 rows left out" whatever stands before it.
        if (line.contains(QStringLiteral("rows left out")))
            counted << line.section(QStringLiteral(": "), -1);
    }
    // The loss of a row must be logged exactly once with its count. A row that was read, or a list
    // that failed, must log no such line.
    EXPECT_EQ(counted, readAs == "left out" ? QStringList{"1 rows left out"} : QStringList{})
        << c.row;
}

// Sales desk: the CRM lists, the notifications and the pending actions.
const RowCase salesDeskCases[] = {
    {"notifications", R"({"name":"N","type":null,"subject":null})", "N|Alert|"},
    {"notifications", R"({"name":"N","type":"Mention","subject":"<b>x</b> &amp; y"})",
     "N|Mention|x & y"},
    {"notifications", R"({"name":null,"type":"Mention"})", "left out"},
    {"notifications", R"({"name":["N"],"type":"Mention"})", "left out"},
    {"notifications", R"({"name":1e300})", "1e+300|Alert|"},
    {"notifications", R"({"name":"N","type":4})", "N|Alert|"},
    {"notifications", R"({"name":"N","type":["Mention"],"subject":{"s":1}})", "N|Alert|"},
    {"pending actions", R"({"name":"A","status":null,"agent_skill":null})", "A|Pending||-"},
    {"pending actions", R"({"name":"A","status":3})", "left out"},
    {"pending actions", R"({"name":"A","status":["Approved"]})", "left out"},
    {"pending actions", R"({"status":"Pending","agent_skill":"x"})", "left out"},
    {"pending actions", R"({"name":"A","agent_skill":"<i>x</i>&y"})", "A|Pending|<i>x</i>&y|-"},
    {"pending actions", R"({"name":"A","agent_skill":["x"],"entity_name":{"n":1}})",
     "A|Pending||-"},
    {"quotes", R"({"name":"Q","status":null,"customer_name":["Anna"]})", "Q|Draft|Q|-"},
    {"quotes", R"({"name":{"a":1},"status":"Open"})", "left out"},
    {"quotes", R"({"name":"Q","grand_total":"1e999","customer_name":"<b>A</b>"})",
     "Q|Draft|<b>A</b>|-"},
    {"quotes", R"({"name":"Q","status":5})", "fails"},
    {"leads", R"({"name":"L","status":null,"lead_name":["Anna"]})", "L||L"},
    {"leads", R"({"name":["L"],"lead_name":"Anna &amp; Co"})", "null||Anna &amp; Co"},
    {"leads", R"({"name":"L","status":2})", "fails"},
    {"deals", R"({"name":"D","organization":["Acme"],"next_step":{"a":1}})", "D|\u2014|-"},
    {"deals", R"({"name":"D","organization":12,"next_step":true})", "D|12|true"},
    {"deals", R"({"name":["D"]})", "fails"},
    {"customers", R"({"name":"C","organization_name":null,"annual_revenue":"1e999"})", "C|C|-"},
    {"customers", R"({"name":"C","annual_revenue":1e308})", "C|C|1e+308"},
    {"customers", R"({"name":"C","organization_name":["Acme"]})", "C|C|-"},
    {"tasks", R"({"name":7,"title":["Call"],"assigned_to":{"u":1}})", "7|Untitled task|-"},
    {"tasks", R"({"name":1e20,"title":"Call"})", "fails"},
};
// The same kind of bad value ends differently from list to list: a number for a status costs a
// pending action its own row, but makes the quotes and the leads fail as a whole. Markup is
// stripped and "&amp;" decoded in a notification's subject, while leads, quotes and pending
// actions keep such text as sent. "1e999" is beyond a double and reads as absent; 1e308 still
// fits.
INSTANTIATE_TEST_SUITE_P(SalesDesk, ServerRows, ::testing::ValuesIn(salesDeskCases));

// Orders and production, and the company's catalogues and staff: no row is refused there.
const RowCase catalogueCases[] = {
    {"sales orders", R"({"name":"S","customer":["Anna"],"tavrik_state":null})", "S||-"},
    {"sales orders", R"({"name":null,"customer":"<b>A</b>"})", "|<b>A</b>|-"},
    {"sales orders", R"({"name":"S","status":7})", "fails"},
    {"work orders", R"({"name":"W","production_item":["CAB-01"],"qty":"1e999"})", "W|-|0"},
    {"items", R"({"code":["CAB-01"],"item_code":"CAB-01","name":"Cabinet","unit":{"u":1}})",
     "CAB-01|Cabinet||-"},
    {"items", R"({"code":null,"name":"Cabinet","unit":"pcs","price":"1e999"})",
     "Cabinet|Cabinet|pcs|-"},
    {"items", R"({"code":12,"name":"<b>Cabinet</b>","price":"1500"})", "12|<b>Cabinet</b>||1500"},
    {"team", R"({"email":"a@x","full_name":["Anna Ivanova"]})", "a@x|a@x"},
    {"team", R"({"email":["a@x"],"name":"a@x","full_name":"Anna"})", "a@x|Anna"},
    {"warehouses", R"({"warehouse":["W"],"name":"Main"})", "Main|Main"},
    {"hardware", R"({"id":"H","name":["Hinge"],"brand":{"b":1}})", "H|H|-"},
    {"materials", R"({"id":"M","name":{"n":1},"manufacturer":[1]})", "M|M|-"},
};
// None of these cases expects a row to be left out. Fields of the wrong kind fall back to another
// field or read as absent, and a number in a text field becomes its digits, as with the code 12.
// The exception is a sales order with a number for its status, which fails the whole list.
INSTANTIATE_TEST_SUITE_P(Catalogues, ServerRows, ::testing::ValuesIn(catalogueCases));

// A server that ignores the limit: each reader that asked for so many rows keeps the first of
// them and no more, and says so once; a reader that asked for no limit keeps all.
TEST(ServerRowsAsked, AReplyFarLargerThanAskedKeepsOnlyTheRowsAsked)
{
    // Far above the limits the readers ask for, so an uncut reply cannot pass for a cut one.
    constexpr int sent = 20000;
    test::FakeSite site;
    HttpClientOptions options;
    options.baseUrl = site.url();
    const FrappeClient client(HttpClient::create(options));
    QStringList unlimited;
    // One site serves every reader in turn; the requests and the log are started afresh for each.
    for (const auto &[reader, read] : readers()) {
        QJsonArray rows;
        // Counts from 0, so the first two rows are R0 and R1, the ones compared further down.
        for (int n = 0; n < sent; ++n)
            rows.append(goodRow(reader, n));
        // Forgets the requests of the reader before, so the count and the first request below
        // belong to this one.
        site.clearRequests();
        const test::DebugLog log;
        const QStringList got = read(site, client, rows);
        // Exactly one request: a reader that got more than it asked for must not go on to fetch
        // another page.
        ASSERT_EQ(site.requests().size(), 1) << reader;
        const test::RecordedRequest &request = site.requests().constFirst();
        // The limit may travel under either of two names, so both are tried before the reader
        // counts as asking for none. The value is copied out here, before the second read adds a
        // request.
        std::optional<QString> asked = request.queryValue(QStringLiteral("limit"));
        if (!asked)
            asked = request.queryValue(QStringLiteral("limit_page_length"));
        // Without a limit there is nothing to cut, so all 20000 rows must come through and the
        // checks of the cut are skipped.
        if (!asked) {
            unlimited << QString::fromStdString(reader);
            EXPECT_EQ(got.size(), sent) << reader;
            continue;
        }
        // Reads the first two rows alone to learn how their lines look, which avoids writing out
        // an expected line for each reader. The assertion after it makes the indexing below valid.
        const QStringList all = read(site, client, QJsonArray{rows[0], rows[1]});
        ASSERT_EQ(all.size(), 2) << reader;
        // Asserted, not just expected, because the next lines take the first two elements. An
        // empty or unreadable limit would count as 0 here and fail.
        ASSERT_EQ(got.size(), asked->toInt()) << reader;
        EXPECT_EQ(got.constFirst(), all[0]) << reader;
        EXPECT_EQ(got[1], all[1]) << reader;
        // The log has by now heard the short reply as well, so a single matching line also shows
        // that two rows, within the limit, raised no message. For a limit of 20 the line must
        // contain "where 20 were asked".
        const QStringList told =
            log.lines().filter(QStringLiteral("where %1 were asked").arg(*asked));
        EXPECT_EQ(told.size(), 1) << reader << told.join('\n').toStdString();
    }
    // The names come in the map's alphabetical order. A reader that starts or stops sending a
    // limit changes this list, so the choice has to be made knowingly here.
    EXPECT_EQ(unlimited, (QStringList{"team", "warehouses"}));
}

} // namespace
} // namespace tavrik
