/*
 * Drives the deal page against a scripted site and checks both what it shows and which requests it
 * sends. Replies are registered first, show() then builds the page on the container the fixture
 * shares, and the wait helpers hold the test until the expected state is there. The stage tests
 * follow one path: click the Stage field, pick a tile in the sheet, see the set_value POST, then
 * the GET that reads the deal again. A reply registered later for the same path changes what the
 * next read gets, which is how a test tells the reread from the first load.
 */
#include "features/deals/presentation/deal_detail_screen.h"

#include "core/design/controls/filter_tile.h"
#include "core/design/controls/hero_title.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/status_chip.h"
#include "core/design/detail/detail_field.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/state/subscription.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deals_screen.h"
#include "l10n/display_formats.h"

#include "features/deals/deals_fixture.h"
#include "support/requests_settled.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::deal_detail_screen_test {

using test::FakeReply;

const QString dealId = QStringLiteral("CRM-DEAL-0001");
const QString dealPath = test::dealsPath + "/" + dealId;

// Mixes the loose forms a record may take: the value as text, a null currency and an empty source.
// Only the status varies, so a test that scripts two documents for the same path can tell by the
// stage which one the page shows.
QJsonObject document(const QString &status)
{
    return {{"name", dealId},
            {"organization", "Tavrik LLP"},
            {"status", status},
            {"next_step", "Send the drawings"},
            {"mobile_no", "+7 701 555 1234"},
            {"email", "dana@tavrik.kz"},
            {"deal_value", "1250000"},
            {"currency", QJsonValue::Null},
            {"expected_closure_date", "2024-04-01"},
            {"probability", 62.5},
            {"deal_owner", "dana@tavrik.kz"},
            {"source", ""},
            {"territory", "Almaty"},
            {"lead", "CRM-LEAD-0007"},
            {"modified", "2024-03-05 14:30:15"}};
}

class DealDetailScreenTest : public test::LeadsTest
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        // The stage sheet gets its tiles from this catalogue, so the reply is there for every
        // test, before any page is built.
        site.on("GET", test::dealStatusPath, FakeReply::data(test::dealStatuses()));
    }

    // Register the reply for dealPath before calling this.
    void show()
    {
        screen = std::make_unique<DealDetailScreen>(*container, dealId);
        screen->resize(700, 900);
        screen->show();
    }

    // Looks only inside the scaffold's current view, so it is null while that view holds something
    // other than the deal, such as an error. waitForContent() relies on this.
    DetailHeader *header() const
    {
        return screen->scaffold()->currentView()->findChild<DetailHeader *>();
    }

    bool waitForContent()
    {
        return test::waitUntil([&] { return header() != nullptr; });
    }

    // Gives each field as "label=value", with "›" at the end when it has a chevron, for example
    // "Stage=Won›". Visibility is taken relative to the page, so fields hidden within it are left
    // out. Comparing the whole list also catches an extra, missing or misplaced field.
    QStringList fields() const
    {
        QStringList shownFields;
        for (const DetailField *field : screen->findChildren<DetailField *>()) {
            if (field->isVisibleTo(screen.get()))
                shownFields << field->row()->label() + "=" + field->row()->value() +
                                   (field->hasChevron() ? "›" : "");
        }
        return shownFields;
    }

    // Returns the first match, hidden or not, or null if there is none. Polling tests call this
    // again on each try instead of keeping the pointer, so a field that is rebuilt when the deal
    // is read again does no harm.
    DetailField *field(const QString &label) const
    {
        for (DetailField *field : screen->findChildren<DetailField *>())
            if (field->row()->label() == label)
                return field;
        return nullptr;
    }

    // Needs the status catalogue, so call waitForDealCatalogue() first. A failed ASSERT or FAIL
    // leaves only this helper, and the calling test goes on to its next line.
    void chooseStage(const QString &label)
    {
        DetailField *stage = field("Stage");
        ASSERT_NE(stage, nullptr);
        QTest::mouseClick(stage, Qt::LeftButton, {}, stage->rect().center());
        FilterSheet *sheet = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (sheet = test::openSheetOver(screen.get())); }));
        // Returns straight after the click, so the loop does not go on over the tiles of a sheet
        // that the choice may have closed.
        for (FilterTile *tile : sheet->tiles())
            if (tile->text() == label)
                return QTest::mouseClick(tile, Qt::LeftButton);
        FAIL() << "no tile " << label.toStdString();
    }

    // Empty when no bar is up, so a test can poll for the exact text before the bar appears.
    QString feedback() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    bool waitForDealCatalogue()
    {
        return test::waitUntil([&] {
            // Both conditions count: a value alone is not accepted while the catalogue is still
            // loading.
            const AsyncValue<StatusCatalog> catalog = container->read(dealStatusCatalogProvider);
            return catalog.hasValue() && !catalog.isLoading();
        });
    }

    std::unique_ptr<DealDetailScreen> screen;
};

TEST_F(DealDetailScreenTest, ShowsTheDealInItsSections)
{
    site.on("GET", dealPath, FakeReply::data(document("Won")));
    show();
    ASSERT_TRUE(waitForContent());
    // The statuses come by a request of their own, so the header can be there before the chip has
    // its success intent.
    ASSERT_TRUE(test::waitUntil(
        [&] { return header()->chip() && header()->chip()->intent() == StatusIntent::success; }));
    EXPECT_EQ(header()->title()->text(), "Tavrik LLP");
    EXPECT_EQ(header()->title()->tag(), "title:/sales/deal/CRM-DEAL-0001");
    const auto formats = lookupDisplayFormats("en");
    // The probability of 62.5 reads 63%, the empty source gets no field, and the phone and email
    // in the document are not among the fields. Only the stage carries a chevron.
    EXPECT_EQ(fields(),
              (QStringList{"Stage=Won›", "Next step=Send the drawings",
                           "Expected close=Apr 1, 2024", "Probability=63%",
                           "Value=" + formats->money(1250000, std::nullopt), "Territory=Almaty",
                           "Owner=dana@tavrik.kz", "Converted from lead=CRM-LEAD-0007",
                           "Updated=" + formats->yearMonthDayTime(
                                            QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)))}));
    EXPECT_TRUE(fields().at(4).contains(QStringLiteral("₸"))) << "no currency: tenge";
    EXPECT_FALSE(field("Converted from lead")->hasChevron()) << "the lead is text only";
}

TEST_F(DealDetailScreenTest, AStageChangePostsSetValueAndReadsTheDealAgain)
{
    site.on("GET", dealPath, FakeReply::data(document("Qualification")));
    site.on("POST", test::setValuePath, FakeReply::message(QJsonObject{{"name", dealId}}));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForDealCatalogue());
    // Lets work left over from the first load run before the log is cleared, so that the POST can
    // be expected as the first entry.
    test::drainEvents(5);
    site.clearRequests();
    // The answer to the write carries only the name, so the new stage is scripted in the read that
    // follows. It must be in place before the click.
    site.on("GET", dealPath, FakeReply::data(document("Won")));
    chooseStage("Won");
    ASSERT_TRUE(
        test::waitUntil([&] { return field("Stage") && field("Stage")->row()->value() == "Won"; }));
    // At least two, because only the first two are fixed here: the write, then the read of the
    // deal. Other reads may follow.
    ASSERT_GE(site.requests().size(), 2);
    EXPECT_EQ(site.log().first(), "POST /api/method/frappe.client.set_value");
    // Compared as raw text, so the order of the keys and the lack of spaces count too.
    EXPECT_EQ(
        site.requests().first().body,
        R"({"doctype":"CRM Deal","name":"CRM-DEAL-0001","fieldname":"status","value":"Won"})");
    EXPECT_EQ(site.log().at(1), "GET " + dealPath);
}

TEST_F(DealDetailScreenTest, ARefusedStageChangeShowsTheServersText)
{
    site.on("GET", dealPath, FakeReply::data(document("Qualification")));
    site.on("POST", test::setValuePath,
            FakeReply::failure(417, "ValidationError", {"Won needs a value"}));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForDealCatalogue());
    test::drainEvents(5);
    site.clearRequests();
    chooseStage("Won");
    ASSERT_TRUE(test::waitUntil([&] { return feedback() == "Won needs a value"; }));
    // The field is enabled again only once the deal has been read again, so after this wait the
    // GET must be in the log.
    ASSERT_TRUE(test::waitUntil([&] { return field("Stage") && field("Stage")->isEnabled(); }));
    EXPECT_EQ(site.log().first(), "POST /api/method/frappe.client.set_value");
    EXPECT_TRUE(site.log().contains("GET " + dealPath)) << "whatever the answer, read again";
    EXPECT_EQ(field("Stage")->row()->value(), "Qualification");
}

TEST_F(DealDetailScreenTest, ASecondChangeWaitsUntilTheDealWasReadAgain)
{
    site.on("GET", dealPath, FakeReply::data(document("Qualification")));
    site.on("POST", test::setValuePath, FakeReply::message(QJsonObject{{"name", dealId}}));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForDealCatalogue());
    test::drainEvents(5);
    // Holds the reread open, which keeps the page in the state between a finished write and a
    // fresh deal for as long as the test needs.
    site.on("GET", dealPath, FakeReply::stall());
    chooseStage("Won");
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));

    DetailField *stage = field("Stage");
    ASSERT_NE(stage, nullptr);
    QTest::mouseClick(stage, Qt::LeftButton, {}, stage->rect().center());
    test::drainEvents(5);
    // Either outcome will do: no sheet opens, or one opens and choosing "Lost" has no effect. What
    // is checked is that no second POST goes out.
    if (FilterSheet *sheet = test::openSheetOver(screen.get()))
        for (FilterTile *tile : sheet->tiles())
            if (tile->text() == "Lost")
                tile->click();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(test::setValuePath).size(), 1);

    // The first line serves any later read, the second releases the read that is being held. Both
    // give "Won", so the page ends the same whichever comes last.
    site.on("GET", dealPath, FakeReply::data(document("Won")));
    site.answerStalled(FakeReply::data(document("Won")));
    ASSERT_TRUE(test::waitUntil([&] {
        return field("Stage") && field("Stage")->isEnabled() &&
               field("Stage")->row()->value() == "Won";
    }));
    // A choice that had been queued during the wait would be sent now, so the writes are counted
    // once more after things settle.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(test::setValuePath).size(), 1) << "nothing more once it is free";
}

struct FailedStageCase
{
    const char *name;
    // Answers only the POST; the first load succeeds in both cases.
    FakeReply write;
    bool offline; // the reads that follow fail too
    QString shown;
};

// A stage change that fails leaves the page and the list as they were, and says why in the
// message bar: the record read before stays also when reading it again fails (offline).
TEST_F(DealDetailScreenTest, AFailedStageChangeKeepsTheDealAndTheList)
{
    const FailedStageCase cases[] = {
        {"server error", FakeReply::failure(500, "OperationalError"), false,
         "Server error. Please try again later."},
        {"offline", FakeReply::drop(), true,
         "The connection broke before the server answered. It may have been saved: check before "
         "trying again."},
    };
    for (const FailedStageCase &c : cases) {
        SCOPED_TRACE(c.name);
        start(QStringLiteral("en"));
        site.on("GET", dealPath, FakeReply::data(document("Qualification")));
        site.on("GET", test::dealsPath, FakeReply::data(QJsonArray{document("Qualification")}));
        site.on("POST", test::setValuePath, c.write);
        Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
        // Built on the same container as the page, so the test can see that a write made on the
        // page makes the list read again too.
        DealsScreen list(*container, router);
        list.resize(420, 700);
        list.show();
        show();
        ASSERT_TRUE(waitForContent());
        ASSERT_TRUE(waitForDealCatalogue());
        ASSERT_TRUE(
            test::waitUntil([&] { return list.list()->face() == PagedListViewBase::Face::rows; }));
        test::drainEvents(5);
        // Reads start to fail only now, after the page and the list have loaded, so that there is
        // something for them to keep.
        if (c.offline) {
            site.on("GET", dealPath, FakeReply::drop());
            site.on("GET", test::dealsPath, FakeReply::drop());
        }
        // The log is not cleared here, so the counts before the change serve as the base: each
        // must have grown afterwards.
        const qsizetype reads = site.requestsTo(dealPath).size();
        const qsizetype listReads = site.requestsTo(test::dealsPath).size();
        chooseStage("Won");
        ASSERT_TRUE(test::waitUntil([&] { return feedback() == c.shown; }))
            << feedback().toStdString();
        ASSERT_TRUE(test::waitUntil([&] { return field("Stage") && field("Stage")->isEnabled(); }));
        EXPECT_GT(site.requestsTo(dealPath).size(), reads) << "read again after the write";
        EXPECT_GT(site.requestsTo(test::dealsPath).size(), listReads);
        // What the page and the list showed is there as it was.
        EXPECT_EQ(qobject_cast<ErrorView *>(screen->scaffold()->currentView()), nullptr);
        ASSERT_NE(header(), nullptr);
        EXPECT_EQ(header()->title()->text(), "Tavrik LLP");
        EXPECT_EQ(field("Stage")->row()->value(), "Qualification");
        ASSERT_TRUE(
            test::waitUntil([&] { return list.list()->face() == PagedListViewBase::Face::rows; }));
        EXPECT_EQ(list.list()->items().size(), 1);
        // The page belongs to the fixture and would otherwise live on into the next case's
        // start(), while the list and the router end with this pass of the loop.
        screen.reset();
    }
}

} // namespace tavrik::test::deal_detail_screen_test
