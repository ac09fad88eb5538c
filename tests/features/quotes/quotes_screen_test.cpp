#include "features/quotes/presentation/quotes_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/states/error_view.h"
#include "core/state/state.h"
#include "features/quotes/application/quotes_controller.h"

#include "features/leads/leads_fixture.h"
#include "support/fake_clock.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::quotes_screen_test {

using test::FakeReply;
using Face = PagedListViewBase::Face;

const QString quotesPath = QStringLiteral("/api/resource/Quotation");
const QDateTime noon(QDate(2024, 3, 12), QTime(12, 0));

class QuotesScreenTest : public test::LeadsTest
{
protected:
    void SetUp() override
    {
        moreOverrides.push_back(clock.override());
        LeadsTest::SetUp();
    }

    void show()
    {
        screen = std::make_unique<QuotesScreen>(*container);
        screen->resize(420, 700);
        screen->show();
    }

    PagedListView<QuoteCard> &list() { return *screen->list(); }
    bool waitForFace(Face face)
    {
        return test::waitUntil([&] { return list().face() == face; });
    }

    QString errorTitle() const
    {
        auto *error = screen->findChild<ErrorView *>();
        return error ? error->title()->text() : QString();
    }

    test::FakeClock clock{noon};
    std::unique_ptr<QuotesScreen> screen;
};

TEST_F(QuotesScreenTest, CardsAreReadWithTheClockAndOpenNothing)
{
    site.on(
        "GET", quotesPath,
        FakeReply::data(QJsonArray{
            QJsonObject{{"name", "SAL-QTN-1"}, {"status", "Open"}, {"valid_till", "2024-03-11"}},
            QJsonObject{{"name", "SAL-QTN-2"}, {"status", "Open"}, {"valid_till", "2024-03-12"}}}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(list().items()[0].row.statusLabel, "Expired");
    EXPECT_EQ(list().items()[1].row.statusLabel, "Open");
    EXPECT_TRUE(list().items()[1].row.meta[0].label.startsWith("Expires soon: "));
    const QString order = site.requestsTo(quotesPath).first().queryValue("order_by").value_or("");
    EXPECT_EQ(order, "transaction_date desc");
}

TEST_F(QuotesScreenTest, TheFixedStatusSheetSendsTheWireNameBeforeTheSearch)
{
    site.on("GET", quotesPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    screen->section()->filterButton()->click();
    FilterSheet *sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = test::openSheetOver(screen.get())); }));
    QStringList offered;
    for (FilterTile *tile : sheet->tiles())
        offered << tile->text();
    EXPECT_EQ(offered, (QStringList{"All", "Draft", "Open", "Replied", "Partly ordered", "Ordered",
                                    "Lost", "Cancelled", "Expired"}));
    for (FilterTile *tile : sheet->tiles())
        if (tile->text() == "Partly ordered")
            tile->click();
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(quotesPath).size() == 2; }));
    QTest::keyClicks(screen->section()->searchField()->edit(), " Dana ");
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(quotesPath).size() == 3; }, 10000));
    EXPECT_EQ(site.requestsTo(quotesPath).last().queryValue("filters"),
              R"([["status","=","Partially Ordered"],["customer_name","like","%Dana%"]])");
    EXPECT_EQ(
        site.requestsTo(quotesPath).last().queryValue("fields"),
        R"(["name","status","docstatus","customer_name","party_name","transaction_date","valid_till","grand_total","currency","total_qty"])");
}

TEST_F(QuotesScreenTest, FailuresAreWordedByTheirKind)
{
    const std::pair<FakeReply, QString> cases[] = {
        {FakeReply::data(QJsonArray{QJsonObject{{"name", "Q1"}, {"status", 1}}}),
         "Something went wrong."},
        {FakeReply::failure(403, "PermissionError"), "You don't have access to this."},
        {FakeReply::drop(), "No connection to the server."},
    };
    for (const auto &[reply, title] : cases) {
        site.on("GET", quotesPath, reply);
        container->invalidate(quotesControllerProvider);
        show();
        ASSERT_TRUE(test::waitUntil([&, &title = title] { return errorTitle() == title; }))
            << title.toStdString() << " / " << errorTitle().toStdString();
    }
}

} // namespace tavrik::test::quotes_screen_test
