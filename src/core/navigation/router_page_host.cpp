#include "core/navigation/router_page_host.h"

#include "core/design/layout/app_shell_scope.h"
#include "core/navigation/adaptive_shell.h"
#include "core/navigation/router_view.h"

namespace tavrik {

namespace {

// Where a page stands on its stack: index and whether the stack is the full-window one.
struct Position
{
    int index = -1;
    bool fullWindow = false;
};

// A screen may hold its scaffold inside a widget of its own: the page is the routed widget or
// anything inside it.
bool holds(const QWidget *routed, const QWidget *page)
{
    return routed && (routed == page || routed->isAncestorOf(page));
}

Position positionOf(const RouterView &view, const QWidget *page)
{
    const Router &router = view.router();
    const auto &top = router.topPages();
    for (size_t i = 0; i < top.size(); ++i) {
        if (holds(view.pageWidget(top[i].key), page))
            return {int(i), true};
    }
    if (router.hasShell()) {
        for (int branch = 0; branch < Router::branchCount; ++branch) {
            const auto &pages = router.branchPages(branch);
            for (size_t i = 0; i < pages.size(); ++i) {
                if (holds(view.pageWidget(pages[i].key), page))
                    return {int(i), false};
            }
        }
    }
    return {};
}

} // namespace

RouterPageHost::RouterPageHost(RouterView &view)
    : PageHost(&view)
    , m_view(view)
{
    PageHost::attach(&view, this);
    // After the view has shown the router's change, so that a page hiding its back arrow as it
    // leaves moves no focus the view has still to read.
    connect(&view, &RouterView::pagesChanged, this, &PageHost::changed);
}

void RouterPageHost::watchShell(QObject *shell)
{
    if (auto *adaptive = qobject_cast<AdaptiveShell *>(shell)) {
        connect(adaptive, &AdaptiveShell::layoutChanged, this, &PageHost::changed);
        connect(adaptive, &AdaptiveShell::drawerOpenChanged, this, &PageHost::changed);
    }
}

bool RouterPageHost::isDrawerLayout() const
{
    auto *scope = dynamic_cast<AppShellScope *>(m_view.shell());
    return scope && scope->isNarrow() && m_view.router().topPages().empty();
}

bool RouterPageHost::canGoBack(const QWidget *page) const
{
    const Position position = positionOf(m_view, page);
    if (position.index < 0)
        return false;
    if (position.fullWindow)
        return position.index > 0 || m_view.router().hasShell();
    return position.index > 0;
}

void RouterPageHost::goBack(QWidget *page)
{
    if (canGoBack(page) && holds(m_view.currentPageWidget(), page))
        m_view.router().pop();
}

void RouterPageHost::openDrawer()
{
    if (auto *scope = dynamic_cast<AppShellScope *>(m_view.shell()))
        scope->openDrawer();
}

} // namespace tavrik
