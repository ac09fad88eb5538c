#include "core/navigation/router.h"

#include <QScopeGuard>

#include <stdexcept>
#include <utility>

namespace tavrik {

Router::Router(const RouteTable &table, Redirect redirect, const QString &initialLocation,
               QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_redirect(std::move(redirect))
{
    go(initialLocation);
}

Location Router::redirected(Location location) const
{
    // A redirect may lead to another; a loop between pages is a fault of the rules.
    for (int hops = 0; m_redirect && hops < 8; ++hops) {
        const auto target = m_redirect(location.path);
        if (!target || *target == location.toString())
            return location;
        location = Location::parse(*target);
    }
    if (m_redirect && m_redirect(location.path))
        throw std::logic_error("redirect loop at " + location.path.toStdString());
    return location;
}

RouteMatch Router::matchOrNotFound(const Location &location) const
{
    if (auto match = RouteMatch::find(m_table, location))
        return *match;
    return RouteMatch{{MatchedPage{RouteName::notFound, location, {}}}, -1};
}

RouterPage Router::makePage(MatchedPage page)
{
    return {m_nextKey++, std::move(page)};
}

QString Router::branchRootPath(int index) const
{
    return m_table.branches.at(index).pattern;
}

void Router::ensureBranchRoot(int index)
{
    if (!m_branches[index].empty())
        return;
    m_branches[index].push_back(
        makePage(matchOrNotFound(Location::parse(branchRootPath(index))).leaf()));
}

void Router::returnToInitialLocation(int index)
{
    std::vector<RouterPage> &stack = m_branches[index];
    if (stack.size() > 1)
        stack.erase(stack.begin() + 1, stack.end());
    // The root page stays (its widget keeps its state) when it already shows the branch's
    // initial location; one opened on another (a sales hub on another tab) gives way to it.
    if (!stack.empty()) {
        const Location &root = stack.front().page.location;
        if (root.path != branchRootPath(index) || !root.query.isEmpty())
            stack.clear();
    }
}

void Router::keepUnchangedRoot(int index, std::vector<RouterPage> &pages) const
{
    // The branch's root page stays (its widget keeps what the user did there, such as a chosen
    // tab) when the navigation leads to the same location; another query opens it anew.
    const std::vector<RouterPage> &stack = m_branches[index];
    if (stack.empty() || pages.empty())
        return;
    const Location &kept = stack.front().page.location;
    const Location &wanted = pages.front().page.location;
    if (kept.path == wanted.path && kept.query == wanted.query)
        pages.front() = stack.front();
}

void Router::go(const QString &text, const QVariant &extra)
{
    const RouteMatch match = matchOrNotFound(redirected(Location::parse(text, extra)));
    std::vector<RouterPage> pages;
    for (const MatchedPage &page : match.pages)
        pages.push_back(makePage(page));
    if (match.isInShell()) {
        if (!m_shellPresent) {
            m_shellPresent = true;
            m_branches = {};
        }
        keepUnchangedRoot(match.branch, pages);
        m_branches[match.branch] = std::move(pages);
        m_currentBranch = match.branch;
        m_topPages.clear();
    } else {
        m_shellPresent = false;
        m_branches = {};
        m_topPages = std::move(pages);
    }
    announceChange();
}

void Router::push(const QString &text, const QVariant &extra)
{
    const RouteMatch match = matchOrNotFound(redirected(Location::parse(text, extra)));
    RouterPage page = makePage(match.leaf());
    if (!match.isInShell()) {
        m_topPages.push_back(std::move(page));
    } else {
        if (!m_shellPresent) {
            m_shellPresent = true;
            m_branches = {};
        } else if (m_topPages.empty() && match.branch != m_currentBranch) {
            page.returnBranch = m_currentBranch;
        }
        m_topPages.clear();
        // A branch's root pushed into an empty branch becomes that root, query and all (a sales
        // hub opened on a tab); every other page goes on top of its branch's stack.
        std::vector<RouterPage> &stack = m_branches[match.branch];
        if (!stack.empty() || match.pages.size() > 1)
            ensureBranchRoot(match.branch);
        stack.push_back(std::move(page));
        m_currentBranch = match.branch;
    }
    announceChange();
}

namespace {

// The page standing for the location, the topmost when the stack holds it more than once.
std::optional<size_t> standingIndexOf(const std::vector<RouterPage> &stack,
                                      const Location &location)
{
    for (size_t i = stack.size(); i-- > 0;) {
        const Location &standing = stack[i].page.location;
        if (standing.path == location.path && standing.query == location.query)
            return i;
    }
    return std::nullopt;
}

} // namespace

bool Router::bringForward(const Location &location)
{
    if (const auto index = standingIndexOf(m_topPages, location)) {
        m_topPages.erase(m_topPages.begin() + qsizetype(*index) + 1, m_topPages.end());
        announceChange();
        return true;
    }
    if (!m_shellPresent)
        return false;
    // The branch on screen first: a location standing there too is returned to where it is.
    for (int step = 0; step < branchCount; ++step) {
        const int branch = (m_currentBranch + step) % branchCount;
        std::vector<RouterPage> &stack = m_branches[branch];
        const auto index = standingIndexOf(stack, location);
        if (!index)
            continue;
        stack.erase(stack.begin() + qsizetype(*index) + 1, stack.end());
        RouterPage &page = stack.back();
        if (branch != m_currentBranch)
            page.returnBranch = m_topPages.empty() && *index > 0 ? m_currentBranch : -1;
        m_topPages.clear();
        m_currentBranch = branch;
        announceChange();
        return true;
    }
    return false;
}

bool Router::canPop() const
{
    if (!m_topPages.empty())
        return m_shellPresent || m_topPages.size() > 1;
    return m_shellPresent && m_branches[m_currentBranch].size() > 1;
}

bool Router::pop()
{
    if (!canPop())
        return false;
    if (!m_topPages.empty()) {
        m_topPages.pop_back();
    } else {
        std::vector<RouterPage> &stack = m_branches[m_currentBranch];
        const int returnBranch = stack.back().returnBranch;
        stack.pop_back();
        if (returnBranch >= 0) {
            ensureBranchRoot(returnBranch);
            m_currentBranch = returnBranch;
        }
    }
    announceChange();
    return true;
}

void Router::goBranch(int index, bool initialLocation)
{
    if (index < 0 || index >= branchCount || !m_shellPresent)
        return;
    if (initialLocation)
        returnToInitialLocation(index);
    ensureBranchRoot(index);
    // The user chose where to be: back no longer leads to where a page was pushed from.
    for (std::vector<RouterPage> &stack : m_branches)
        for (RouterPage &page : stack)
            page.returnBranch = -1;
    m_currentBranch = index;
    announceChange();
}

void Router::announceChange()
{
    if (m_holdingChanges)
        m_changeHeld = true;
    else
        Q_EMIT changed();
}

void Router::refresh()
{
    const Location current = currentLocation();
    if (redirected(current).path == current.path)
        return;
    // A location waiting for the session (one given on the command line) is opened on the way:
    // the page the redirect chose is never built, nor its data asked for, only to be covered.
    {
        m_holdingChanges = true;
        const auto release = qScopeGuard([this] { m_holdingChanges = false; });
        go(current.toString(), current.extra);
        Q_EMIT redirectedAway();
    }
    if (std::exchange(m_changeHeld, false))
        Q_EMIT changed();
}

const RouterPage &Router::currentPage() const
{
    if (!m_topPages.empty())
        return m_topPages.back();
    return m_branches[m_currentBranch].back();
}

} // namespace tavrik
