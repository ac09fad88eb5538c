/*
 * Drives the customer list screen against a fake site and checks both what it asks for and what it
 * says when nothing comes back. A test sets the reply, builds the screen with show(), types into
 * the search field and waits until the next request is recorded. The reply has to be set before
 * show(), because the first page is asked for without further action.
 */
#include "features/customers/presentation/customers_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/navigation/router.h"

#include "features/leads/leads_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::customers_screen_test {

using test::FakeReply;
using Face = PagedListViewBase::Face;

const QString customersPath = QStringLiteral("/api/resource/CRM Organization");

class CustomersScreenTest : public test::LeadsTest
{
protected:
    void show()
    {
        screen = std::make_unique<CustomersScreen>(*container, router);
        screen->resize(420, 700);
        screen->show();
    }

    // Gives the texts first and the button captions after them in brackets. While there is no
    // empty view the list is empty, so this can be polled inside waitUntil.
    QStringList emptyTexts() const
    {
        QStringList texts;
        auto *empty = screen->findChild<ListEmptyView *>(QStringLiteral("customersEmpty"));
        if (!empty)
            return texts;
        for (const TextBlock *block : empty->findChildren<TextBlock *>())
            texts << block->text();
        for (const QPushButton *button : empty->findChildren<QPushButton *>())
            texts << "[" + button->text() + "]";
        return texts;
    }

    // Declared before the screen that is given it, so it is destroyed after the screen.
    Router router{RouteTable::application(), {}, QStringLiteral("/sales")};
    std::unique_ptr<CustomersScreen> screen;
};

TEST_F(CustomersScreenTest, BlanksAskForEveryoneButAreStillASearch)
{
    site.on("GET", customersPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->list()->face() == Face::empty; }));
    EXPECT_EQ(screen->section()->filterButton(), nullptr) << "the customer list has no filter";
    EXPECT_EQ(
        emptyTexts(),
        (QStringList{"No customers", "Organizations appear here once a deal is created for them.",
                     "[Refresh]"}));
    const QList<test::RecordedRequest> first = site.requestsTo(customersPath);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].queryValue("order_by"), "modified desc");
    EXPECT_EQ(
        first[0].queryValue("fields"),
        R"(["name","organization_name","industry","territory","website","no_of_employees","annual_revenue","currency","modified"])");

    // Two blanks send a new request without a filter, yet the view offers to clear the search and
    // quotes the blanks as typed.
    QTest::keyClicks(screen->section()->searchField()->edit(), "  ");
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(customersPath).size() == 2; }, 10000));
    EXPECT_EQ(site.requestsTo(customersPath).last().queryValue("filters"), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return emptyTexts().contains("[Clear filter]"); }));
    EXPECT_EQ(emptyTexts().at(1), "No matches for \"  \"");

    // The field now holds two blanks and "ab"; the filter is expected to be %ab%, without the
    // blanks.
    QTest::keyClicks(screen->section()->searchField()->edit(), "ab");
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(customersPath).size() == 3; }, 10000));
    EXPECT_EQ(site.requestsTo(customersPath).last().queryValue("filters"),
              R"([["organization_name","like","%ab%"]])");
}

} // namespace tavrik::test::customers_screen_test
