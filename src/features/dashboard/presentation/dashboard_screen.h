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
class DashboardPage;
class NotificationsBell;
class RefreshMark;
class Router;
class WatchScope;

// The home screen ("/dashboard"): the bell with the unread count above the page of what needs
// the user and the figures (DashboardPage). F5 and the Refresh action load the summary again, the
// page shown staying under a quiet busy mark until the answer and then updated in place, keeping
// the reader's place and focus; a failed first load shows only the error view with "Try again",
// a failed later one keeps the page and tells the failure in the message bar.
class DashboardScreen : public QWidget
{
    Q_OBJECT
public:
    DashboardScreen(Container &container, Router &router, QWidget *parent = nullptr);

    QAction *refreshAction() const { return m_refreshAction; }
    NotificationsBell *bell() const { return m_bell; }
    // The view shown now: the scrolling content or the error view.
    QWidget *currentView() const;
    // Shown over the page while its summary is read again.
    RefreshMark *refreshMark() const { return m_refreshMark; }

    QCoro::Task<> refresh();

private:
    void render();
    void build(std::shared_ptr<const AppLocalizations> l10n);
    void openTasks();
    void push(const QString &location);

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    NotificationsBell *m_bell = nullptr;
    QStackedWidget *m_body = nullptr;
    DashboardPage *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
    RefreshMark *m_refreshMark = nullptr;
    QWidget *m_error = nullptr;
    QAction *m_refreshAction;
    bool m_newSummaryShowsSetup = false; // a summary is being read: the next one shows the card
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
