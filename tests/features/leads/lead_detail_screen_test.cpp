/*
 * Drives the page of one lead against the fake site: it checks the header, fields and contact
 * buttons, and changes the stage through a sheet of tiles. A test routes the lead's reply, calls
 * show() and waits for the content or the error view. Tests that change the stage also wait for
 * the status catalogue, and clear the request log where they compare it, so that it holds only
 * what the change caused. A saved change is one POST, followed by new reads of the lead and of the
 * loaded list.
 */
#include "features/leads/presentation/lead_detail_screen.h"

#include "core/design/cards/contact_action.h"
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
#include "features/leads/application/leads_controller.h"
#include "l10n/display_formats.h"

#include "features/leads/leads_fixture.h"
#include "support/requests_settled.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;
using test::leadsPath;
using test::RecordedRequest;

// The slash and the hash both have a meaning in a URL, so they must travel as %2F and %23; a bare
// # would cut the path short there.
const QString leadId = QStringLiteral("CRM/LEAD#1");
// Kept unencoded: replies are routed and requests looked up by this form, while rawPath has the
// encoded one.
const QString leadPath = test::leadsPath + "/" + leadId;

// Only the stage and the converted flag vary. The null e-mail and the empty territory are there to
// be missed on the page: a disabled button and no field.
QJsonObject leadDocument(const QString &status, int converted = 0)
{
    return {{"name", leadId},
            {"status", status},
            {"lead_name", "Aigerim Seitkali"},
            {"organization", "Tavrik LLP"},
            {"mobile_no", "+7 701 555 1234"},
            {"email", QJsonValue::Null},
            {"source", "Instagram"},
            {"converted", converted},
            {"modified", "2024-03-05 14:30:15.123456"},
            {"job_title", "Architect"},
            {"industry", "Furniture"},
            {"territory", ""},
            {"lead_owner", "dana@tavrik.kz"},
            {"website", "tavrik.kz"}};
}

class LeadDetailScreenTest : public test::LeadsTest
{
protected:
    // Routes the status catalogue for every test here, so a test adds just the lead and whatever
    // it saves or lists.
    void SetUp() override
    {
        LeadsTest::SetUp();
        site.on("GET", test::leadStatusPath, FakeReply::data(test::leadStatuses()));
    }

    // Returns without waiting for the reply, since some tests go on to expect an error view and
    // not the lead.
    LeadDetailScreen &show(const QString &id = leadId)
    {
        screen = std::make_unique<LeadDetailScreen>(*container, id);
        screen->resize(700, 900);
        screen->show();
        return *screen;
    }

    // Takes the scaffold's current view if it is a W itself, otherwise the first W inside it, or
    // null. Looking only there keeps the widgets of other views out of the result.
    template<typename W> W *shown() const
    {
        return qobject_cast<W *>(screen->scaffold()->currentView())
                   ? qobject_cast<W *>(screen->scaffold()->currentView())
                   : screen->scaffold()->currentView()->findChild<W *>();
    }

    bool waitForContent()
    {
        return test::waitUntil([&] { return shown<DetailHeader>() != nullptr; });
    }

    // "label=value" of every field shown, in order; "›" after a tappable one.
    QStringList fields() const
    {
        QStringList shownFields;
        // isVisibleTo asks whether the field would show along with the screen, so fields hidden on
        // purpose are skipped whatever the state of the window.
        for (const DetailField *field : screen->findChildren<DetailField *>()) {
            if (field->isVisibleTo(screen.get()))
                shownFields << field->row()->label() + "=" + field->row()->value() +
                                   (field->hasChevron() ? "›" : "");
        }
        return shownFields;
    }

    // Unlike fields(), this finds hidden fields too, so null means that no field with the label
    // exists.
    DetailField *field(const QString &label) const
    {
        for (DetailField *field : screen->findChildren<DetailField *>())
            if (field->row()->label() == label)
                return field;
        return nullptr;
    }

    // Opens the stage sheet from the Stage field and taps the tile with that label.
    void chooseStage(const QString &label)
    {
        DetailField *stage = field("Stage");
        // A fatal assertion leaves this helper only; the calling test runs on.
        ASSERT_NE(stage, nullptr);
        QTest::mouseClick(stage, Qt::LeftButton, {}, stage->rect().center());
        FilterSheet *sheet = nullptr;
        // The assignment inside the condition keeps the sheet that ended the wait for the loop
        // below.
        ASSERT_TRUE(test::waitUntil([&] { return (sheet = openSheet()); }));
        // Returns right after the tap, because the tap may close the sheet and take the tiles
        // being looped over with it.
        for (FilterTile *tile : sheet->tiles())
            if (tile->text() == label)
                return QTest::mouseClick(tile, Qt::LeftButton);
        FAIL() << "no tile " << label.toStdString();
    }

    QString feedback() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    FilterSheet *openSheet() const { return test::openSheetOver(screen.get()); }

    // Held by the derived class, so it is destroyed before the container inherited from the
    // fixture.
    std::unique_ptr<LeadDetailScreen> screen;
};

TEST_F(LeadDetailScreenTest, ShowsTheLeadWithItsContactButtonsAndSections)
{
    site.on("GET", leadPath, FakeReply::data(leadDocument("Qualified")));
    show();
    ASSERT_TRUE(waitForContent());
    // The statuses are a request of their own, and the header can be up before its chip has the
    // intent, so that is waited for separately.
    ASSERT_TRUE(test::waitUntil([&] {
        return shown<DetailHeader>()->chip() &&
               shown<DetailHeader>()->chip()->intent() == StatusIntent::info;
    }));
    const DetailHeader *header = shown<DetailHeader>();
    EXPECT_EQ(header->title()->text(), "Aigerim Seitkali");
    EXPECT_EQ(header->title()->tag(), "title:/sales/lead/CRM%2FLEAD%231");
    EXPECT_EQ(header->chip()->label(), "Qualified");
    EXPECT_EQ(site.requestsTo(leadPath).first().rawPath, "/api/resource/CRM%20Lead/CRM%2FLEAD%231");

    // The document's time is 14:30:15.123456; the page shows it to the minute, so the seconds are
    // left out here.
    const QString updated =
        lookupDisplayFormats("en")->yearMonthDayTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    // The empty territory gives no field, and the stage is the only one that can be tapped.
    EXPECT_EQ(fields(), (QStringList{"Stage=Qualified›", "Source=Instagram", "Customers=Tavrik LLP",
                                     "Industry=Furniture", "Website=tavrik.kz",
                                     "Owner=dana@tavrik.kz", "Updated=" + updated}));
    // The expected text comes from the app's own formatter, so its two ends are checked against
    // fixed text as well; what joins date and time is left open.
    EXPECT_TRUE(updated.startsWith("Mar 5, 2024") && updated.endsWith("14:30"))
        << updated.toStdString();

    QStringList buttons;
    for (const ContactAction *button : screen->findChildren<ContactAction *>())
        buttons << button->text() + (button->isEnabled() ? "" : " (disabled)");
    EXPECT_EQ(buttons, (QStringList{"Call", "WhatsApp", "Email (disabled)"}));
}

TEST_F(LeadDetailScreenTest, AConvertedLeadsStageCannotBeChangedAndNoStageShowsNone)
{
    site.on("GET", leadPath, FakeReply::data(leadDocument("Qualified", 1)));
    show();
    ASSERT_TRUE(waitForContent());
    // The converted flag wins over the status in the chip: the document still says Qualified.
    EXPECT_EQ(shown<DetailHeader>()->chip()->label(), "Converted");
    ASSERT_NE(field("Stage"), nullptr);
    EXPECT_FALSE(field("Stage")->hasChevron());

    QJsonObject bare = leadDocument("");
    bare.remove("job_title");
    site.on("GET", leadPath, FakeReply::data(bare));
    screen->scaffold()->refresh();
    // The header from the first read satisfies waitForContent() at once, so the wait also needs
    // the Stage field to be gone, which only the new document brings about.
    ASSERT_TRUE(test::waitUntil([&] { return waitForContent() && !field("Stage"); }));
    EXPECT_EQ(shown<DetailHeader>()->chip(), nullptr);
    EXPECT_EQ(fields().first(), "Source=Instagram");
}

TEST_F(LeadDetailScreenTest, AnUnknownLeadIsNotFound)
{
    site.on("GET", leadPath, FakeReply::failure(404, "DoesNotExistError"));
    show();
    ASSERT_TRUE(test::waitUntil([&] { return shown<ErrorView>() != nullptr; }));
    EXPECT_EQ(shown<ErrorView>()->title()->text(), "Not found.");
}

TEST_F(LeadDetailScreenTest, ADroppedConnectionOffersToTryAgain)
{
    // A dropped connection brings no HTTP status, so this takes another path than the 404 above.
    site.on("GET", leadPath, FakeReply::drop());
    show();
    ASSERT_TRUE(test::waitUntil([&] { return shown<ErrorView>() != nullptr; }));
    EXPECT_EQ(shown<ErrorView>()->title()->text(), "No connection to the server.");
    QPushButton *retry = nullptr;
    // Picked by its text, so other buttons in the error view would not be mistaken for it.
    for (QPushButton *button : shown<ErrorView>()->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            retry = button;
    ASSERT_NE(retry, nullptr);
    site.on("GET", leadPath, FakeReply::data(leadDocument("New")));
    retry->click();
    ASSERT_TRUE(waitForContent());
    EXPECT_EQ(shown<DetailHeader>()->title()->text(), "Aigerim Seitkali");
}

TEST_F(LeadDetailScreenTest, AStageChangeIsSavedThenTheLeadAndTheListAreReadAgain)
{
    site.on("GET", leadPath, FakeReply::data(leadDocument("New")));
    site.on("GET", leadsPath, FakeReply::data(test::leadRows(3)));
    site.on("POST", test::setValuePath, FakeReply::message(QJsonObject{{"name", leadId}}));
    // The list is loaded and on screen below, as it is when the page was opened from it.
    const Subscription listShown = container->listen(leadsControllerProvider, [](const auto &) {});
    // The list's first read has to be over before the log is cleared, or it could be counted among
    // the three requests below.
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(leadsControllerProvider).hasValue(); }));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForCatalogue());
    // Lets what loading left behind run out, so that it does not land in the log after it is
    // cleared.
    test::drainEvents(5);
    site.clearRequests();

    chooseStage("Qualified");
    // Set between the tap and the wait: the lead is read again only after the save is answered, so
    // that read is the one to get Qualified.
    site.on("GET", leadPath, FakeReply::data(leadDocument("Qualified")));
    ASSERT_TRUE(test::waitUntil([&] { return site.requests().size() == 3; }))
        << site.log().join(", ").toStdString();
    EXPECT_EQ(site.log(), (QStringList{"POST /api/method/frappe.client.set_value",
                                       "GET " + leadPath, "GET " + leadsPath}));
    // Compared as text, so the order of the keys counts. The id stands unencoded in the body,
    // unlike in the path.
    EXPECT_EQ(
        site.requests().first().body,
        R"({"doctype":"CRM Lead","name":"CRM/LEAD#1","fieldname":"status","value":"Qualified"})");
    // The list is read again from its start.
    EXPECT_EQ(site.requests().last().queryValue("limit_start"), "0");
    ASSERT_TRUE(test::waitUntil(
        [&] { return field("Stage") && field("Stage")->row()->value() == "Qualified"; }));
    EXPECT_EQ(feedback(), QString()) << "a saved stage shows no message";
}

TEST_F(LeadDetailScreenTest, TheSameStageOrAllChangesNothing)
{
    site.on("GET", leadPath, FakeReply::data(leadDocument("New")));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForCatalogue());
    test::drainEvents(5);
    site.clearRequests();
    chooseStage("New");
    // Gives the first sheet time to go, as chooseStage could otherwise find it still open and tap
    // there.
    test::drainEvents(5);
    chooseStage("All");
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(LeadDetailScreenTest, ARefusedStageChangeShowsWhyAndChangesNothing)
{
    const std::pair<FakeReply, QString> refusals[] = {
        {FakeReply::failure(403, "PermissionError", {"No permission for CRM Lead"}),
         "No permission for CRM Lead"},
        {FakeReply::failure(417, "ValidationError", {"Qualified needs an e-mail address"}),
         "Qualified needs an e-mail address"},
    };
    site.on("GET", leadPath, FakeReply::data(leadDocument("New")));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForCatalogue());
    // The same page takes both refusals, so it also has to accept a new change after the first one
    // failed.
    for (const auto &[reply, message] : refusals) {
        site.on("POST", test::setValuePath, reply);
        test::drainEvents(5);
        site.clearRequests();
        chooseStage("Qualified");
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        ASSERT_TRUE(test::waitUntil([&, &message = message] { return feedback() == message; }))
            << message.toStdString() << " / " << feedback().toStdString() << " / "
            << site.log().join(", ").toStdString();
        // The message can appear while the lead is still being read again; the field is enabled
        // once that is done, and the next round needs to tap it.
        ASSERT_TRUE(test::waitUntil([&] { return field("Stage") && field("Stage")->isEnabled(); }));
        ASSERT_FALSE(site.log().isEmpty());
        EXPECT_EQ(site.log().first(), "POST /api/method/frappe.client.set_value");
        EXPECT_TRUE(site.log().contains("GET " + leadPath)) << "whatever the answer, read again";
        EXPECT_EQ(field("Stage")->row()->value(), "New");
    }
}

TEST_F(LeadDetailScreenTest, ASecondChangeWaitsUntilTheLeadWasReadAgain)
{
    site.on("GET", leadPath, FakeReply::data(leadDocument("New")));
    site.on("GET", leadsPath, FakeReply::data(test::leadRows(3)));
    site.on("POST", test::setValuePath, FakeReply::message(QJsonObject{{"name", leadId}}));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForCatalogue());
    test::drainEvents(5);
    // Stalling this read holds the page between the saved change and the fresh lead, where a
    // second change must not start.
    site.on("GET", leadPath, FakeReply::stall());
    chooseStage("Qualified");
    // One stalled request means the save was answered and the new read has begun.
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));

    DetailField *stage = field("Stage");
    ASSERT_NE(stage, nullptr);
    QTest::mouseClick(stage, Qt::LeftButton, {}, stage->rect().center());
    test::drainEvents(5);
    // Whether the sheet opens at all is left open. If it does, the tap on another stage still must
    // not send a second save.
    if (FilterSheet *sheet = openSheet())
        for (FilterTile *tile : sheet->tiles())
            if (tile->text() == "Contacted")
                tile->click();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(test::setValuePath).size(), 1);

    // The stalled read and any later one both say Qualified, so the field settles on that value in
    // either order.
    site.on("GET", leadPath, FakeReply::data(leadDocument("Qualified")));
    site.answerStalled(FakeReply::data(leadDocument("Qualified")));
    ASSERT_TRUE(test::waitUntil([&] {
        return field("Stage") && field("Stage")->isEnabled() &&
               field("Stage")->row()->value() == "Qualified";
    }));
    // A second change that had been queued instead of ignored would be sent now that the field is
    // free, so the count is checked once more.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(test::setValuePath).size(), 1) << "nothing more once it is free";
}

} // namespace
} // namespace tavrik
