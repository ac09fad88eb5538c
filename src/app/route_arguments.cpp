/*
 * Reads the values a screen needs out of its matched location, from the navigation's extra value
 * or from the query.
 */
#include "app/route_arguments.h"

namespace tavrik::RouteArguments {

QString claimServer(const MatchedPage &page)
{
    // The type is compared exactly, so a number is not converted to text. Handed text wins even
    // when it is empty; the query is then not consulted.
    if (page.location.extra.typeId() == QMetaType::QString)
        return page.location.extra.toString();
    return page.location.queryValue(QStringLiteral("server")).value_or(QString());
}

QString handedServer(const MatchedPage &page)
{
    if (page.location.extra.typeId() == QMetaType::QString)
        return page.location.extra.toString();
    return {};
}

SalesTab salesTab(const MatchedPage &page)
{
    // A missing tab is passed on as an empty optional, leaving the choice of tab to
    // salesTabFromName.
    return salesTabFromName(page.location.queryValue(QStringLiteral("tab")));
}

std::optional<QString> optionalQuery(const MatchedPage &page, const QString &key)
{
    return page.location.queryValue(key);
}

} // namespace tavrik::RouteArguments
