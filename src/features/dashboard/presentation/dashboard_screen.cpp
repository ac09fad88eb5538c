#include "features/dashboard/presentation/dashboard_screen.h"

#include "core/design/controls/refresh_mark.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/notifications_bell.h"
#include "features/notifications/application/unread_notifications_provider.h"

#include <QAction>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace tavrik {

namespace {

const QString notificationsPath = QStringLiteral("/dashboard/notifications");

} // namespace

DashboardScreen::DashboardScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_refreshAction(new QAction(this))
{
    setObjectName(QStringLiteral("dashboardScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // F5 stands in for pulling the page down.
    m_refreshAction->setObjectName(QStringLiteral("dashboardRefresh"));
    m_refreshAction->setShortcut(QKeySequence::Refresh);
    m_refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_refreshAction, &QAction::triggered, this, [this] {
        QPointer<DashboardScreen> self(this);
        runUnawaited([self]() -> QCoro::Task<> {
            if (self)
                co_await self->refresh();
        });
    });
    addAction(m_refreshAction);
    // The figures and cards carry the theme's colours: draw them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        m_builtFor.reset();
        m_scope->render();
    });
    m_scope->render();
}

QWidget *DashboardScreen::currentView() const
{
    return m_body ? m_body->currentWidget() : nullptr;
}

QCoro::Task<> DashboardScreen::refresh()
{
    // The bell's count is on the page too: read again with the summary.
    m_container.invalidate(unreadNotificationsProvider);
    QPointer<DashboardController> controller(&m_container.notifier(dashboardControllerProvider));
    if (controller)
        co_await controller->refresh();
}

void DashboardScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<DashboardSummary> state = m_scope->watch(dashboardControllerProvider);
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(l10n);
    }
    // A hidden setup card stays hidden while the summary is read again; once a new summary is
    // there it is a new card, shown.
    if (state.isLoading())
        m_newSummaryShowsSetup = true;
    else if (!state.hasError() && std::exchange(m_newSummaryShowsSetup, false))
        m_page->showSetupAgain();

    // Figures shown stay when reading them again fails: the failure is told in the message bar.
    if (state.hasError() && !state.isLoading() && !m_keptNotice.keepsValue(this, state)) {
        m_refreshMark->setRefreshing(false);
        QPointer<DashboardScreen> self(this);
        auto *error = new ErrorView(*l10n, state.error(), [self] {
            if (self)
                self->m_refreshAction->trigger();
        });
        error->setObjectName(QStringLiteral("dashboardError"));
        if (m_error) {
            m_body->removeWidget(m_error);
            m_error->deleteLater();
        }
        m_error = error;
        m_body->addWidget(m_error);
        m_body->setCurrentWidget(m_error);
        return;
    }
    const bool showsPage = m_page->showsSummary() && m_body->currentWidget() == m_scroll;
    // The page of a summary read again stays as it is under the quiet mark until the answer;
    // one kept after that failed stays too.
    m_refreshMark->setRefreshing(state.isRefreshing() && showsPage);
    const bool keepsShownSummary = state.isRefreshing() || (state.hasError() && !state.isLoading());
    if (keepsShownSummary && showsPage)
        return;
    // A summary kept while a new question loads is not shown; one read again (a refresh) is.
    m_page->present(state.isLoading() && !state.isRefreshing() ? nullptr : state.valueOrNull());
    m_body->setCurrentWidget(m_scroll);
}

void DashboardScreen::build(std::shared_ptr<const AppLocalizations> l10n)
{
    const bool setupHidden = m_page && m_page->isSetupHidden();
    delete m_screen;
    m_error = nullptr;
    m_refreshAction->setText(l10n->listRefresh());
    m_bell = new NotificationsBell(m_container, l10n->dashboardNotifications());
    connect(m_bell, &IconButton::clicked, this, [this] { push(notificationsPath); });

    m_body = new QStackedWidget;
    // The page scrolls: it takes the whole height below the app bar.
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Made once for the language and theme: every summary updates it in place.
    m_page = new DashboardPage(
        l10n, [this](const QString &location) { push(location); }, [this] { openTasks(); });
    if (setupHidden)
        m_page->keepSetupHidden();
    m_scroll = verticalScroll(m_page);
    m_scroll->setObjectName(QStringLiteral("dashboardContent"));
    m_scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_scroll->addAction(m_refreshAction);
    m_body->addWidget(m_scroll);
    m_refreshMark = new RefreshMark(l10n->listRefreshing(), m_body);

    AppScreen::Content screen;
    screen.title = l10n->dashboardTitle();
    screen.body = m_body;
    screen.actions = {m_bell};
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

void DashboardScreen::openTasks()
{
    m_router.goBranch(branchIndexOf(QStringLiteral("/tasks")));
}

void DashboardScreen::push(const QString &location)
{
    m_router.push(location);
}

} // namespace tavrik
