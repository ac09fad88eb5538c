#pragma once

#include "core/navigation/location.h"
#include "core/navigation/route_match.h"
#include "core/navigation/route_table.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tavrik {

// One page on a stack. The key tells page instances apart, so a view can keep a page's widget
// for as long as that page stays on its stack.
struct RouterPage
{
    int key = 0;
    MatchedPage page;
    // The branch the page was pushed from, when another: back returns there. -1: none.
    int returnBranch = -1;
};

// The application's navigation state: a stack of full-window pages, optionally standing on the
// shell, whose five branches each keep their own page stack while the shell exists.
//
// go() replaces: a branch location switches to its branch with the pages of that location
// (parents first), keeping the branch's root page when its location is unchanged; a full-window
// location replaces everything, leaving no shell beneath. push() adds a page on top; a branch
// location pushed from a full-window page goes back into the shell, on that branch, with its query
// (a branch root pushed into an empty branch becomes its root). A page pushed from another
// branch's page leads back to that branch when popped, until the user switches branch. The
// redirect runs before every navigation and on refresh().
class Router : public QObject
{
    Q_OBJECT
public:
    static constexpr int branchCount = 5;
    using Redirect = std::function<std::optional<QString>(const QString &path)>;

    explicit Router(const RouteTable &table, Redirect redirect = {},
                    const QString &initialLocation = QStringLiteral("/"),
                    QObject *parent = nullptr);

    void go(const QString &location, const QVariant &extra = {});
    void push(const QString &location, const QVariant &extra = {});
    // Returns to the page already standing for the location (path and query) on the full-window
    // stack or a branch's: the pages above it go, and it is shown, widget and all. Back from a
    // branch page brought forward from another branch leads to that branch, as from a page
    // pushed there. False when no stack holds the location; nothing changes then.
    bool bringForward(const Location &location);
    // Removes the top page; false when nothing can be popped (a branch root, a lone page).
    bool pop();
    bool canPop() const;
    // Switches branch, keeping its pages. Asked for its initial location, the branch returns
    // to its root page, the same page (and widget) when it already shows that location.
    void goBranch(int index, bool initialLocation = false);
    // Runs the redirect again for the location on screen (the session changed). When it moves the
    // page on screen, what the receivers of redirectedAway() navigate to lands with it: the view
    // is told once, of where both led.
    void refresh();

    bool hasShell() const { return m_shellPresent; }
    int currentBranch() const { return m_currentBranch; }
    const std::vector<RouterPage> &topPages() const { return m_topPages; }
    const std::vector<RouterPage> &branchPages(int index) const { return m_branches.at(index); }
    // The page on screen and its location.
    const RouterPage &currentPage() const;
    Location currentLocation() const { return currentPage().page.location; }
    const RouteTable &table() const { return m_table; }

    // The path of a branch's root page ("/chat", "/dashboard", …).
    QString branchRootPath(int index) const;

Q_SIGNALS:
    void changed();
    // The redirect moved the page on screen away (the session became known or changed); a
    // navigation made on this signal is part of the same change.
    void redirectedAway();

private:
    // Tells the view of a change, or notes it while changes are held.
    void announceChange();
    Location redirected(Location location) const;
    RouteMatch matchOrNotFound(const Location &location) const;
    RouterPage makePage(MatchedPage page);
    void ensureBranchRoot(int index);
    void keepUnchangedRoot(int index, std::vector<RouterPage> &pages) const;
    void returnToInitialLocation(int index);

    const RouteTable &m_table;
    Redirect m_redirect;
    std::vector<RouterPage> m_topPages;
    bool m_shellPresent = false;
    std::array<std::vector<RouterPage>, branchCount> m_branches;
    int m_currentBranch = 0;
    int m_nextKey = 1;
    bool m_holdingChanges = false;
    bool m_changeHeld = false;
};

} // namespace tavrik
