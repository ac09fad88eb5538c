/*
 * Finds the chain of pages for a location by walking the route table depth first.
 * RouteMatch::find() splits the path once and tries each root in turn; matchRoute() adds pages as
 * it descends and removes them when a route leads nowhere.
 */
#include "core/navigation/route_match.h"

#include "core/navigation/routes.h"

namespace tavrik {

namespace {

// Skipping empty parts makes "/orders/" equal to "/orders" and gives "/" no segments, so the
// pattern "/" matches only an empty path.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Matches the route (and then its children) against the segments from `start`, appending the
// pages of the matched chain. True when the whole path was consumed.
bool matchRoute(const RouteDefinition &route, const QStringList &segments, qsizetype start,
                QHash<QString, QString> params, std::vector<MatchedPage> &pages)
{
    const QStringList pattern = segmentsOf(route.pattern);
    if (start + pattern.size() > segments.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &expected = pattern[i];
        const QString &actual = segments[start + i];
        // `params` is a copy, so values captured on a failed route do not reach its siblings.
        if (expected.startsWith(QLatin1Char(':')))
            params.insert(expected.mid(1), Routes::decodeSegment(actual));
        else if (expected != actual)
            return false;
    }
    const qsizetype end = start + pattern.size();
    Location pageLocation; // a parent page's own location; the leaf gets the full one
    pageLocation.path = QLatin1Char('/') + segments.mid(0, end).join(QLatin1Char('/'));
    pages.push_back({route.name, pageLocation, params});
    if (end == segments.size())
        return true;
    for (const RouteDefinition &child : route.children) {
        if (matchRoute(child, segments, end, params, pages))
            return true;
    }
    // Leaves `pages` as it was found for the next candidate.
    pages.pop_back();
    return false;
}

} // namespace

std::optional<RouteMatch> RouteMatch::find(const RouteTable &table, const Location &location)
{
    const QStringList segments = segmentsOf(location.path);
    std::vector<MatchedPage> pages;
    // Full-window routes are tried before branches, so they win if both match.
    for (const RouteDefinition &route : table.topLevel) {
        if (matchRoute(route, segments, 0, {}, pages)) {
            // Only the leaf carries the query and extra value.
            pages.back().location = location;
            return RouteMatch{std::move(pages), -1};
        }
    }
    for (size_t branch = 0; branch < table.branches.size(); ++branch) {
        if (matchRoute(table.branches[branch], segments, 0, {}, pages)) {
            pages.back().location = location;
            return RouteMatch{std::move(pages), int(branch)};
        }
    }
    return std::nullopt;
}

} // namespace tavrik
