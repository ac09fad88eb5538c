#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/state/async_value.h"
#include "core/state/container.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QAction;
class QScrollArea;
class QStackedWidget;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class NotificationsBell;
class Router;
class WatchScope;

// The home screen ("/dashboard"): the bell with the unread count, then what needs the user (the
// all-clear view or the headline, a card for each of the first attention items and the count
// of the others), the company setup card, and
// the figures in three groups. F5 and the Refresh action load the summary again, the page shown
// staying until the answer; a failed first load shows only the error view with "Try again", a
// failed later one keeps the page and tells the failure in the message bar. Built anew from
// every state of the summary.
class DashboardScreen : public QWidget
{
    Q_OBJECT
public:
    // The attention cards shown at most: a page, more than a screenful; the rest are counted in a
    // line under them.
    static constexpr qsizetype attentionShown = 20;

    DashboardScreen(Container &container, Router &router, QWidget *parent = nullptr);

    QAction *refreshAction() const { return m_refreshAction; }
    NotificationsBell *bell() const { return m_bell; }
    // The view shown now: the scrolling content or the error view.
    QWidget *currentView() const;

    QCoro::Task<> refresh();

private:
    void render();
    void build(const AppLocalizations &l10n);
    QWidget *content(const AppLocalizations &l10n, const AsyncValue<DashboardSummary> &state);
    QWidget *metricGroups(const AppLocalizations &l10n, const DashboardSummary *summary,
                          bool loading);
    QWidget *attentionCard(const AppLocalizations &l10n, const AttentionItem &item);
    void openApprovals();
    void openTasks();
    void push(const QString &location);

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    NotificationsBell *m_bell = nullptr;
    QStackedWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_error = nullptr;
    QAction *m_refreshAction;
    bool m_setupHidden = false;
    bool m_showsSummary = false;         // the content shows a summary, not the skeleton
    bool m_newSummaryShowsSetup = false; // a summary is being read: the next one shows the card
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
