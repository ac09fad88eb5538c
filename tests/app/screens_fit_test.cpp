#include "app/startup.h"
#include "core/async/next_turn.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/assistant/presentation/chat_message_list.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/painted_pixels.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <optional>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// A deal's next step in whole sentences.
QString longNextStep(bool kazakh)
{
    return kazakh ? QStringLiteral("Клиентпен шкафтың соңғы өлшемдерін, қасбеттердің түсін және "
                                   "жарықтандыруды келісу, содан кейін сызбаларды цехқа жіберу")
                  : QStringLiteral("Согласовать с клиентом окончательные размеры шкафа-купе, "
                                   "цвет фасадов и подсветку, затем отправить чертежи в цех на "
                                   "раскрой");
}

// Long, real-looking Russian (or Kazakh) texts for whatever a list or a document asks of the
// server's resources: company names, people, item names and addresses run long in Russian, and
// a record page's fields (the next step, the industry) hold whole sentences.
QJsonObject longRecord(int i, bool kazakh = false, bool document = false)
{
    const QString company = QStringLiteral("ТОО «Береке Мебель Групп» — Алматинский филиал");
    const QString item =
        QStringLiteral("Шкаф-купе трёхдверный с зеркалом и подсветкой, 2400×2600×600, дуб сонома");
    const QString industry =
        kazakh ? QStringLiteral("Жеке жобалар бойынша корпустық және кіріктірілген жиһаз өндірісі")
               : QStringLiteral("Производство корпусной и встроенной мебели по индивидуальным "
                                "проектам");
    // The first record is the one every page of a record opens (SO-2026-00234).
    return {
        {"name", QStringLiteral("SO-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
        {"title", company},
        {"lead_name", QStringLiteral("Сейткалиева Айгерим Болатовна")},
        {"first_name", QStringLiteral("Айгерим")},
        {"last_name", QStringLiteral("Сейткалиева")},
        {"company_name", company},
        {"organization", company},
        {"customer", company},
        {"customer_name", company},
        {"item_name", item},
        {"item_code", QStringLiteral("SHK-KUPE-3D-2400-%1").arg(i)},
        {"description", item},
        {"subject", item},
        {"email_id", "aigerim.seitkalieva@bereke-mebel-group.kz"},
        {"mobile_no", "+7 701 234 56 78"},
        {"phone", "+7 727 345 67 89"},
        {"city", QStringLiteral("Алматы")},
        {"address", QStringLiteral("г. Алматы, Алмалинский район, ул. Толе би, 286/4, "
                                   "производственный цех №3")},
        {"source", QStringLiteral("Рекомендация постоянного клиента")},
        // A deal's, a lead's and a customer's own fields.
        // A list's card cuts a next step to two lines: only the deal's own page has it whole.
        {"next_step", document ? longNextStep(kazakh) : QStringLiteral("Отправить чертежи")},
        {"industry", industry},
        {"territory", QStringLiteral("Алматинская область, Северный промышленный район")},
        {"deal_owner", "aigerim.seitkalieva@bereke-mebel-group.kz"},
        {"lead_owner", "aigerim.seitkalieva@bereke-mebel-group.kz"},
        {"lead", QStringLiteral("CRM-LEAD-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
        {"probability", 62.5},
        {"deal_value", 12500000},
        {"expected_closure_date", "2026-04-15"},
        {"no_of_employees", "201-500"},
        {"annual_revenue", 1250000000},
        {"website", "https://bereke-mebel-group.kz"},
        {"email", "aigerim.seitkalieva@bereke-mebel-group.kz"},
        {"modified", "2026-03-01 10:00:00"},
        {"creation", "2026-02-12 09:30:00"},
        // Orders, production, stock and the staff, as the company's own reads give them.
        {"status", "To Deliver and Bill"},
        {"transaction_date", "2026-02-12"},
        {"delivery_date", "2026-03-20"},
        {"posting_date", "2026-02-14"},
        {"due_on", "2026-03-18"},
        {"planned_start_date", "2026-03-02 08:00:00"},
        {"grand_total", 12500000},
        {"advance_paid", 6250000},
        {"per_delivered", 40},
        {"qty", 12},
        {"order_qty", 24},
        {"completed_qty", 6},
        {"actual_qty", 1250},
        {"projected_qty", 980},
        {"reserved_qty", 270},
        {"waiting", 17},
        {"sequence", 3},
        {"planned_minutes", 145},
        {"stock_uom", QStringLiteral("лист")},
        {"uom", QStringLiteral("лист")},
        {"item", QStringLiteral("SHK-KUPE-3D-2400-%1").arg(i)},
        {"work_order", QStringLiteral("MFG-WO-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
        {"sales_order", QStringLiteral("SO-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
        {"warehouse", QStringLiteral("Склад готовой продукции — Алматы, Северная промзона")},
        {"workstation", QStringLiteral("Участок раскроя и кромкооблицовки №2")},
        {"operation", QStringLiteral("Раскрой плитных материалов на форматно-раскроечном станке")},
        {"full_name", QStringLiteral("Сейткалиева Айгерим Болатовна")},
        {"employee_name", QStringLiteral("Сейткалиева Айгерим Болатовна")},
        {"designation", QStringLiteral("Старший менеджер по работе с корпоративными клиентами")},
        {"position", QStringLiteral("Старший менеджер по работе с корпоративными клиентами")},
        {"user", "aigerim.seitkalieva@bereke-mebel-group.kz"},
        {"content", QStringLiteral("Клиент просит перенести замер на следующую неделю, после "
                                   "обеда, и уточнить стоимость подсветки")}};
}

// What the company's own methods answer: the fields of one long record, and under every name a
// method keeps its rows, 150 long records.
QJsonObject longMethodMessage(bool kazakh)
{
    QJsonArray rows;
    for (int i = 0; i < 150; ++i)
        rows.append(longRecord(i, kazakh));
    QJsonObject message = longRecord(0, kazakh);
    for (const char *key :
         {"orders",    "operations", "workstations", "items",      "deliveries", "requests",
          "pending",   "rejected",   "members",      "warehouses", "events",     "facts",
          "providers", "materials",  "hardware",     "units",      "positions",  "purchase_orders",
          "attention", "rows",       "data"})
        message.insert(QLatin1String(key), rows);
    message.insert(QStringLiteral("total"), 150);
    // The assistant's figures: the digital administrator's and the dashboard's.
    const QJsonObject figures{{"caught", 1250},  {"handed_over", 340}, {"converted", 128},
                              {"dismissed", 77}, {"stale", 3},         {"days", 30}};
    for (auto figure = figures.begin(); figure != figures.end(); ++figure)
        message.insert(figure.key(), figure.value());
    message.insert(QStringLiteral("metrics"), QJsonObject{{"overdue_tasks", 12},
                                                          {"pending_actions", 4},
                                                          {"my_open_tasks", 37},
                                                          {"open_deals", 1250},
                                                          {"open_leads", 318},
                                                          {"work_orders_in_progress", 46}});
    return message;
}

// The views that draw their content themselves as they scroll (the lists, the conversation),
// rather than moving widgets of their own; a page of widgets shows a blinking caret or a
// spinner that a whole repaint would catch in another phase.
bool scrollsByItself(QAbstractScrollArea &area)
{
    return qobject_cast<QAbstractItemView *>(&area) || qobject_cast<ChatMessageList *>(&area);
}

// Every screen of the signed-in application by its address.
QStringList addresses()
{
    const QStringList signedOut{RouteName::splash, RouteName::login, RouteName::registration,
                                RouteName::joinInvite, RouteName::claim};
    QStringList found;
    const std::function<void(const RouteDefinition &, const QString &)> walk =
        [&](const RouteDefinition &route, const QString &parent) {
            if (signedOut.contains(route.name))
                return;
            QStringList segments;
            for (const QString &segment : route.pattern.split(QLatin1Char('/')))
                segments << (segment.startsWith(QLatin1Char(':')) ? QStringLiteral("SO-2026-00234")
                                                                  : segment);
            QString path = segments.join(QLatin1Char('/'));
            if (!path.startsWith(QLatin1Char('/')))
                path = parent + QLatin1Char('/') + path;
            found << path;
            for (const RouteDefinition &child : route.children)
                walk(child, path);
        };
    for (const RouteDefinition &route : RouteTable::application().topLevel)
        walk(route, {});
    for (const RouteDefinition &route : RouteTable::application().branches)
        walk(route, {});
    return found;
}

// The record pages among them: the pages of one record, SO-2026-00234.
QStringList recordAddresses()
{
    QStringList records;
    for (const QString &address : addresses())
        if (address.contains(QLatin1String("SO-2026-00234")))
            records << address;
    return records;
}

// A screen's address as a test's name can carry it: "/orders/SO-2026-00234" becomes
// "orders_SO_2026_00234", so a failing case names its screen in ctest's and GoogleTest's lists.
std::string screenName(const ::testing::TestParamInfo<QString> &info)
{
    std::string name;
    for (const QChar c : info.param) {
        const char ascii = c.toLatin1();
        const bool plain = (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') ||
                           (ascii >= '0' && ascii <= '9');
        if (plain)
            name += ascii;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string("root") : name;
}

// The whole application, signed in, in Russian (or Kazakh), on a site whose resources are long
// records (150 to a list) and which knows nothing else: each screen shows its rows, or its
// empty or error face. One case per screen, each in an application of its own, so that the
// walk spreads over as many processes as the machine runs at once.
class ScreensFitTest : public test::WholeApplicationTest,
                       public ::testing::WithParamInterface<QString>
{
protected:
    virtual QString language() const { return QStringLiteral("ru"); }

    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        harness.site.on("GET", "/api/resource/*", [this](const RecordedRequest &request) {
            // A list: /api/resource/<DocType>; one document: /api/resource/<DocType>/<name>.
            if (request.path.count(QLatin1Char('/')) > 3)
                return answer(Answer::Document);
            // Tasks are numbered on the server.
            return answer(request.path.endsWith(QLatin1String("/CRM Task")) ? Answer::NumberedList
                                                                            : Answer::List);
        });
        for (const QByteArray &verb : {QByteArray("GET"), QByteArray("POST")})
            harness.site.on(verb, "/api/method/tavrik_*", [this](const RecordedRequest &request) {
                // These methods answer with the list itself.
                for (const char *method :
                     {".staff.members", ".invitations.positions", ".catalogue.items",
                      ".catalogue.units", ".warehouses.listing", ".memory_api.list"})
                    if (request.path.endsWith(QLatin1String(method)))
                        return answer(Answer::MethodRows);
                return answer(Answer::Method);
            });
        harness.site.on("GET", "/api/method/frappe.client.get_count", FakeReply::message(150));
        launch(language());
    }

    // Nothing is loading any more: no busy ring or skeleton shows.
    bool settled() const
    {
        for (const AppBusyIndicator *busy : running.window->findChildren<AppBusyIndicator *>())
            if (busy->isVisible())
                return false;
        for (const ListSkeleton *skeleton : running.window->findChildren<ListSkeleton *>())
            if (skeleton->isVisible())
                return false;
        return true;
    }

    // Goes to the address at 800 and 1280 px and checks that the screen fits.
    void expectFits(const QString &address)
    {
        Router &router = *running.container->read(routerProvider);
        ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
        for (const QSize size : {QSize(800, 720), QSize(1280, 800)}) {
            running.window->resize(size);
            SCOPED_TRACE((address + QStringLiteral(" at %1").arg(size.width())).toStdString());
            router.go(address);
            drainEvents(5);
            // A screen that never settles is measured as it stands. What it asked for is
            // answered first, however long a loaded machine takes (rows that came in while it
            // was measured would still be sliding into place); its replies of megabytes are
            // read in pieces over later turns: their rows come in before the screen is
            // measured, not while.
            static_cast<void>(waitUntilSettled(harness.site, 20000));
            static_cast<void>(waitUntil([&] { return settled(); }, 3000));
            if (waitUntil([] { return pausedForNextTurn() == 0; }, 60000))
                static_cast<void>(waitUntil([&] { return settled(); }, 3000));
            drainEvents(5);
            const QString name = QStringLiteral("fit-%1-%2%3")
                                     .arg(language())
                                     .arg(size.width())
                                     .arg(QString(address).replace('/', '-'));
            expectLaidOut(*running.window, name);
            // Once for every screen: its lists show what they hold after each scroll.
            if (size.width() == 800) {
                expectScrollsPaintWhatTheyHold(*running.window, scrollsByItself, name);
                expectListsStandOnTheirColour(name);
            }
        }
    }

    // Each list shown fills its background in one colour, for a scroll to move its pixels: what
    // lies behind it is that colour alone, in both themes, so it looks as if it let it show.
    void expectListsStandOnTheirColour(const QString &name)
    {
        for (const bool dark : {true, false}) {
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            drainEvents();
            for (PagedRowsView *rows : running.window->findChildren<PagedRowsView *>())
                if (rows->isVisible())
                    EXPECT_TRUE(standsOnPlain(*rows->viewport(), rows->background()))
                        << name.toStdString() << (dark ? ", dark" : ", light");
        }
    }

private:
    enum class Answer { Document, List, NumberedList, Method, MethodRows };

    // Each answer is made once, at its first request: made anew for every request, the
    // megabytes of a method's answer held the site (and the screen waiting on it) for a second.
    FakeReply answer(Answer kind)
    {
        std::optional<FakeReply> &made = m_answers[kind];
        if (!made)
            made = makeAnswer(kind);
        return *made;
    }

    FakeReply makeAnswer(Answer kind) const
    {
        const bool kazakh = language() == QLatin1String("kk");
        switch (kind) {
        case Answer::Document:
            return FakeReply::data(longRecord(0, kazakh, true));
        case Answer::List:
        case Answer::NumberedList: {
            QJsonArray rows;
            for (int i = 0; i < 150; ++i) {
                QJsonObject row = longRecord(i, kazakh);
                if (kind == Answer::NumberedList)
                    row.insert(QStringLiteral("name"), i + 1);
                rows.append(row);
            }
            return FakeReply::data(rows);
        }
        case Answer::Method:
            return FakeReply::message(longMethodMessage(kazakh));
        case Answer::MethodRows:
            return FakeReply::message(longMethodMessage(kazakh).value("rows"));
        }
        Q_UNREACHABLE();
    }

    std::map<Answer, std::optional<FakeReply>> m_answers;
};

class KazakhScreensFitTest : public ScreensFitTest
{
protected:
    QString language() const override { return QStringLiteral("kk"); }
};

} // namespace

// The walk reaches every screen of the signed-in application, and the pages of a record.
TEST(ScreenWalk, ReachesEveryScreenAndTheRecordPages)
{
    EXPECT_GT(addresses().size(), 30);
    EXPECT_GE(recordAddresses().size(), 6);
}

TEST_P(ScreensFitTest, FitsInRussianAtBothWidths)
{
    expectFits(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensFitTest, ::testing::ValuesIn(addresses()), screenName);

// The pages of one record, whose fields hold long Kazakh texts under Kazakh labels.
TEST_P(KazakhScreensFitTest, FitsInKazakhAtBothWidths)
{
    expectFits(GetParam());
}

INSTANTIATE_TEST_SUITE_P(RecordPages, KazakhScreensFitTest, ::testing::ValuesIn(recordAddresses()),
                         screenName);
