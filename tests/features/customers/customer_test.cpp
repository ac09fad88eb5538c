/*
 * Checks how a customer row with missing or mistyped fields is read, and what a card shows of it.
 * Rows are built in memory and go through Customer::fromJson; the first test compares the fields
 * it yields, and the second passes the result on to CustomerCard::of and looks at the card's row.
 * No site or window takes part, so a failure points at the reading or at the card's mapping.
 */
#include "features/customers/domain/customer.h"

#include "features/customers/presentation/customer_card.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::customer_test {

// The name is streamed after each expectation, because the rows share one test and a bare failure
// would not tell which row broke. An empty optional means the field was absent or could not be
// used.
struct ReadCase
{
    const char *name;
    QJsonObject row;
    QString title;
    std::optional<QString> employees;
    std::optional<double> revenue;
};

TEST(CustomerTest, ReadsLooseRows)
{
    const ReadCase cases[] = {
        {"all there",
         {{"name", "ORG-1"},
          {"organization_name", " Tavrik LLP "},
          {"no_of_employees", "11-50"},
          {"annual_revenue", 1500000}},
         "Tavrik LLP",
         "11-50",
         1500000},
        {"no name of its own: the id",
         {{"name", "ORG-2"}, {"organization_name", "  "}},
         "ORG-2",
         std::nullopt,
         std::nullopt},
        {"employees as a number are not read",
         {{"name", "ORG-3"}, {"no_of_employees", 50}},
         "ORG-3",
         std::nullopt,
         std::nullopt},
        {"revenue as text",
         {{"name", "ORG-4"}, {"annual_revenue", " 2500.5 "}},
         "ORG-4",
         std::nullopt,
         2500.5},
        {"unparsable revenue",
         {{"name", "ORG-5"}, {"annual_revenue", "lots"}},
         "ORG-5",
         std::nullopt,
         std::nullopt},
        {"no id at all",
         {{"organization_name", QJsonValue::Null}},
         "null",
         std::nullopt,
         std::nullopt},
    };
    for (const ReadCase &c : cases) {
        const Customer customer = Customer::fromJson(c.row);
        EXPECT_EQ(customer.organizationName, c.title) << c.name;
        EXPECT_EQ(customer.noOfEmployees, c.employees) << c.name;
        EXPECT_EQ(customer.annualRevenue, c.revenue) << c.name;
    }
}

TEST(CustomerTest, TheCardShowsTheIndustryTerritoryAndEmployees)
{
    const CustomerCard card = CustomerCard::of(Customer::fromJson({{"name", "ORG-1"},
                                                                   {"industry", "Retail"},
                                                                   {"territory", "Almaty"},
                                                                   {"no_of_employees", "11-50"}}));
    // The row carries no organization_name, so the id ORG-1 stands in as the title.
    EXPECT_EQ(card.row.title, "ORG-1");
    EXPECT_EQ(card.row.subtitle, "Retail");
    EXPECT_EQ(card.row.statusLabel, std::nullopt);
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(card.row.meta.size(), 2u);
    EXPECT_EQ(card.row.meta[0].label, "Almaty");
    EXPECT_EQ(card.row.meta[1].label, "11-50");
}

} // namespace tavrik::test::customer_test
