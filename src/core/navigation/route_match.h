#pragma once

#include "core/navigation/location.h"
#include "core/navigation/route_table.h"

#include <QHash>

#include <optional>
#include <vector>

namespace tavrik {

// One page of a matched location: the screen's name, the path up to this route, the decoded
// path parameters, and the location's query and extra value.
struct MatchedPage
{
    QString name;
    Location location;
    QHash<QString, QString> params;

    QString param(const QString &key) const { return params.value(key); }
};

// A location matched against the route table: the pages from the outermost route to the
// matched one, and the shell branch they belong to (-1 for full-window pages).
struct RouteMatch
{
    std::vector<MatchedPage> pages;
    int branch = -1;

    const MatchedPage &leaf() const { return pages.back(); }
    bool isInShell() const { return branch >= 0; }

    // The first route of the table that matches the whole path; none when none does.
    static std::optional<RouteMatch> find(const RouteTable &table, const Location &location);
};

} // namespace tavrik
