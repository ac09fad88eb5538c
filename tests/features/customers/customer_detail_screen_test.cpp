/*
 * Checks the customer detail screen, which loads the company's record and its deals through
 * separate requests and shows both on one page. The fixture scripts the deal statuses and the
 * customer record, and each test scripts the deals before calling show(). One test follows a full
 * load down to the request parameters and the website link; the other shows that failed deals
 * leave the company's own fields in place.
 */
#include "features/customers/presentation/customer_detail_screen.h"

#include "core/contact/contact_actions.h"
#include "core/design/cards/contact_action.h"
#include "core/design/cards/entity_card.h"
#include "core/design/controls/hero_title.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/detail/detail_field.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "l10n/display_formats.h"

#include "features/deals/deals_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::customer_detail_screen_test {

using test::FakeReply;

// The id contains a space and is appended to the path unescaped, so replies are registered and
// requests counted under that form.
const QString customerId = QStringLiteral("Tavrik LLP");
const QString customerPath = QStringLiteral("/api/resource/CRM Organization/") + customerId;

QJsonObject document()
{
    return {{"name", customerId},      {"organization_name", "Tavrik LLP"},
            {"industry", "Furniture"}, {"territory", "Almaty"},
            {"website", "tavrik.kz"},  {"no_of_employees", "11-50"},
            {"annual_revenue", "0"},   {"modified", "2024-03-05 14:30:15"}};
}

class CustomerDetailScreenTest : public test::LeadsTest
{
protected:
    // The base set-up runs first, and these replies are added to the site it provides. The deals
    // reply is left to each test because that is what varies.
    void SetUp() override
    {
        LeadsTest::SetUp();
        site.on("GET", test::dealStatusPath, FakeReply::data(test::dealStatuses()));
        site.on("GET", customerPath, FakeReply::data(document()));
    }

    void show()
    {
        screen = std::make_unique<CustomerDetailScreen>(*container, customerId);
        screen->resize(700, 900);
        screen->show();
    }

    // Asks the scaffold afresh on each call, so a poll looks at the view current at that moment
    // and not at one replaced during loading.
    QWidget *view() const { return screen->scaffold()->currentView(); }

    bool waitForContent()
    {
        return test::waitUntil([&] { return view()->findChild<DetailHeader *>() != nullptr; });
    }

    // A missing note reads as an empty string, so polling can begin before the note exists.
    QString dealsNote() const
    {
        auto *note = view()->findChild<TextBlock *>(QStringLiteral("customerDealsNote"));
        return note ? note->text() : QString();
    }

    // isVisibleTo() leaves out fields hidden within the screen but does not depend on the window
    // itself being shown. The rows come back as "label=value" in the order findChildren() returns
    // them.
    QStringList fields() const
    {
        QStringList shownFields;
        for (const DetailField *field : view()->findChildren<DetailField *>())
            if (field->isVisibleTo(screen.get()))
                shownFields << field->row()->label() + "=" + field->row()->value();
        return shownFields;
    }

    // Belongs to the derived fixture, so it is destroyed before the base members, including the
    // container the screen was built on.
    std::unique_ptr<CustomerDetailScreen> screen;
};

TEST_F(CustomerDetailScreenTest, ShowsTheCompanyAndItsDealsWithoutTaps)
{
    site.on("GET", test::dealsPath, FakeReply::data(test::dealRows(2)));
    show();
    ASSERT_TRUE(waitForContent());
    // The header can appear before the deals arrive, so the cards need a wait of their own.
    ASSERT_TRUE(test::waitUntil([&] { return view()->findChildren<EntityCard *>().size() == 2; }));
    EXPECT_EQ(view()->findChild<DetailHeader *>()->title()->tag(),
              "title:/sales/customer/Tavrik LLP");
    EXPECT_EQ(fields(),
              (QStringList{"Industry=Furniture", "Territory=Almaty", "Employees=11-50",
                           "Updated=" + lookupDisplayFormats("en")->yearMonthDayTime(
                                            QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)))}))
        << "a revenue of 0 is left out";
    for (const EntityCard *card : view()->findChildren<EntityCard *>())
        EXPECT_EQ(card->focusPolicy(), Qt::NoFocus) << "a deal card here opens nothing";

    const QList<test::RecordedRequest> deals = site.requestsTo(test::dealsPath);
    ASSERT_EQ(deals.size(), 1);
    // The deals are filtered by the company on the server, and the first page asks for 20 rows
    // from row 0.
    EXPECT_EQ(deals.first().queryValue("filters"), R"([["organization","=","Tavrik LLP"]])");
    EXPECT_EQ(deals.first().queryValue("limit_page_length"), "20");
    EXPECT_EQ(deals.first().queryValue("limit_start"), "0");

    QString opened;
    // The launcher is replaced so that the click records the address and does not open a browser.
    // The lambda captures a local variable by reference, so the launcher has to be reset before
    // the test returns.
    ContactActions::setLauncher([&](const QUrl &url) {
        opened = url.toString();
        return true;
    });
    auto *website = view()->findChild<ContactAction *>(QStringLiteral("customerWebsite"));
    ASSERT_NE(website, nullptr);
    website->click();
    ContactActions::setLauncher({});
    EXPECT_EQ(opened, "https://tavrik.kz");
}

TEST_F(CustomerDetailScreenTest, FailedDealsShowOnlyANoteAndTheRefreshReadsBothAgain)
{
    site.on("GET", test::dealsPath, FakeReply::failure(500, "Exception"));
    show();
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(test::waitUntil([&] { return dealsNote() == "Something went wrong."; }));
    EXPECT_EQ(fields().first(), "Industry=Furniture") << "the company's fields stay";
    EXPECT_NE(view()->findChild<SectionLabel *>(), nullptr) << "the Deals label stays";

    site.on("GET", test::dealsPath, FakeReply::data(QJsonArray{}));
    // Forgetting the requests of the first load makes the counts of one below stand for the
    // refresh alone.
    site.clearRequests();
    screen->scaffold()->refresh(); // what F5 and Try again run
    // An empty list succeeds and gets an explanation of which deals are visible, in place of the
    // error note shown after the failure.
    ASSERT_TRUE(test::waitUntil([&] {
        return dealsNote() ==
               "You only see deals you own or are assigned to. Ask a manager to assign you one.";
    }));
    EXPECT_EQ(site.requestsTo(customerPath).size(), 1);
    EXPECT_EQ(site.requestsTo(test::dealsPath).size(), 1);
}

} // namespace tavrik::test::customer_detail_screen_test
