/*
 * Turns a list's refresh and clear-filter actions into the labelled buttons of a general empty
 * view, ready before the base constructor runs.
 */
#include "core/design/lists/list_empty_view.h"

#include "core/design/lists/run_unawaited.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

EmptyView::Content emptyOf(const AppLocalizations &l10n, ListEmptyView::Content content)
{
    EmptyView::Content c;
    c.icon = content.icon;
    c.title = std::move(content.title);
    c.message = std::move(content.message);
    c.tone = content.tone;
    // The task-returning refresh becomes a plain callback that starts the task without waiting for
    // it. The lambda owns the action, which therefore outlives content.
    auto refresh = [action = std::move(content.refresh)] { runUnawaited(action); };
    if (content.clearFilter) {
        c.primaryLabel = l10n.listClearFilter();
        c.primaryAction = std::move(content.clearFilter);
        c.secondaryLabel = l10n.listRefresh();
        c.secondaryAction = std::move(refresh);
    } else {
        c.primaryLabel = l10n.listRefresh();
        c.primaryAction = std::move(refresh);
    }
    return c;
}

} // namespace

ListEmptyView::ListEmptyView(const AppLocalizations &l10n, Content content, QWidget *parent)
    : EmptyView(l10n, emptyOf(l10n, std::move(content)), parent)
{
}

} // namespace tavrik
