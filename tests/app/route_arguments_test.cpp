/*
 * Checks how page arguments are read from the leaf page of a matched location: the sales tab, the
 * claim's server and optional query values.
 */
#include "app/route_arguments.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// The location must match a route of the application's table, since the match is dereferenced to
// reach its leaf.
MatchedPage leafOf(const char *location, QVariant extra = {})
{
    return RouteMatch::find(RouteTable::application(),
                            Location::parse(QString::fromUtf8(location), std::move(extra)))
        ->leaf();
}

} // namespace

TEST(RouteArguments, SalesTabComesFromTheExactQueryName)
{
    EXPECT_EQ(RouteArguments::salesTab(leafOf("/sales?tab=quotes")), SalesTab::quotes);
    EXPECT_EQ(RouteArguments::salesTab(leafOf("/sales?tab=leads")), SalesTab::leads);
    // Case matters: Quotes is not quotes, so it falls back to deals just as a missing tab does.
    EXPECT_EQ(RouteArguments::salesTab(leafOf("/sales?tab=Quotes")), SalesTab::deals);
    EXPECT_EQ(RouteArguments::salesTab(leafOf("/sales")), SalesTab::deals);
}

TEST(RouteArguments, TheClaimsExtraTextBeatsItsQuery)
{
    // With both given, b.kz from the extra wins; alone, the percent-encoded query comes back
    // decoded.
    EXPECT_EQ(RouteArguments::claimServer(
                  leafOf("/claim?server=https%3A%2F%2Fa.kz", QStringLiteral("https://b.kz"))),
              QStringLiteral("https://b.kz"));
    EXPECT_EQ(RouteArguments::claimServer(leafOf("/claim?server=https%3A%2F%2Fa.kz")),
              QStringLiteral("https://a.kz"));
    EXPECT_EQ(RouteArguments::claimServer(leafOf("/claim")), QString());
}

TEST(RouteArguments, OptionalQueriesArePassedOnOrAbsent)
{
    EXPECT_EQ(RouteArguments::optionalQuery(leafOf("/bazis-import?sales_order=SO-1"),
                                            QStringLiteral("sales_order")),
              QStringLiteral("SO-1"));
    // Absent, not an empty string as with claimServer.
    EXPECT_FALSE(RouteArguments::optionalQuery(leafOf("/enquiry-flow"), QStringLiteral("capture")));
}
