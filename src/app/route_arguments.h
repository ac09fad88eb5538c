#pragma once

#include "core/navigation/route_match.h"
#include "features/sales/domain/sales_tab.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the screens of the route table are given from their location.
namespace RouteArguments {

// The claim page's server: the text handed along with the navigation, else the query's
// `server`, else empty.
QString claimServer(const MatchedPage &page);
// The server handed along to the registration and joining pages (the address the sign-in page
// would use, or an invitation link's own): the text handed with the navigation, else empty.
QString handedServer(const MatchedPage &page);
// The sales hub's first tab, from the query's `tab`.
SalesTab salesTab(const MatchedPage &page);
// An optional query value passed on as it is (`capture`, `sales_order`).
std::optional<QString> optionalQuery(const MatchedPage &page, const QString &key);

} // namespace RouteArguments

} // namespace tavrik
