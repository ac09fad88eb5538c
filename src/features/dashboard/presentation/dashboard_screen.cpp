#include "features/dashboard/presentation/dashboard_screen.h"

#include "core/design/cards/entity_card.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/states/success_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/domain/attention_headline.h"
#include "features/dashboard/domain/company_setup.h"
#include "features/dashboard/presentation/attention_hero.h"
#include "features/dashboard/presentation/company_setup_progress_widget.h"
#include "features/dashboard/presentation/notifications_bell.h"
#include "features/dashboard/presentation/workload_bar.h"
#include "features/notifications/application/unread_notifications_provider.h"
#include "l10n/display_formats.h"

#include <QAction>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace tavrik {

namespace {

constexpr int sectionGap = 24;
constexpr int cardGap = 12;
constexpr int tileGap = 12;

const QString approvalsPath = QStringLiteral("/dashboard/approvals");
const QString notificationsPath = QStringLiteral("/dashboard/notifications");
const QString productionPath = QStringLiteral("/dashboard/production");

// One figure tile of a group.
struct Metric
{
    QString key;
    QString label;
    char32_t icon;
    std::optional<StatusIntent> intent;
    QString route; // empty: not tappable
};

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
        build(*l10n);
    }
    // A hidden setup card stays hidden while the summary is read again; once a new summary is
    // there it is a new card, shown.
    if (state.isLoading())
        m_newSummaryShowsSetup = true;
    else if (!state.hasError() && std::exchange(m_newSummaryShowsSetup, false))
        m_setupHidden = false;

    // Figures shown stay when reading them again fails: the failure is told in the message bar.
    if (state.hasError() && !state.isLoading() && !m_keptNotice.keepsValue(this, state)) {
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
    // The page of a summary read again, or kept after that failed, is the page shown: it stays
    // as it is (its figures do not count up again).
    const bool keepsShownSummary = state.isRefreshing() || (state.hasError() && !state.isLoading());
    if (keepsShownSummary && m_showsSummary && m_body->currentWidget() == m_scroll)
        return;
    // The scroll area keeps its place; its content is made again from the state.
    m_scroll->setWidget(content(*l10n, state));
    m_body->setCurrentWidget(m_scroll);
}

void DashboardScreen::build(const AppLocalizations &l10n)
{
    delete m_screen;
    m_error = nullptr;
    m_showsSummary = false;
    m_refreshAction->setText(l10n.listRefresh());
    m_bell = new NotificationsBell(m_container, l10n.dashboardNotifications());
    connect(m_bell, &IconButton::clicked, this, [this] { push(notificationsPath); });

    m_body = new QStackedWidget;
    // The page scrolls: it takes the whole height below the app bar.
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll = verticalScroll(new QWidget);
    m_scroll->setObjectName(QStringLiteral("dashboardContent"));
    m_scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_scroll->addAction(m_refreshAction);
    m_body->addWidget(m_scroll);

    AppScreen::Content screen;
    screen.title = l10n.dashboardTitle();
    screen.body = m_body;
    screen.actions = {m_bell};
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

QWidget *DashboardScreen::content(const AppLocalizations &l10n,
                                  const AsyncValue<DashboardSummary> &state)
{
    // A summary kept while a new question loads is not shown; one read again (a refresh) is.
    const DashboardSummary *summary =
        state.isLoading() && !state.isRefreshing() ? nullptr : state.valueOrNull();
    m_showsSummary = summary != nullptr;
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 24);
    outer->setSpacing(0);
    if (!summary) {
        // The skeleton keeps 16 px around its rows itself.
        auto *skeleton = new ListSkeleton(1, 88);
        skeleton->setObjectName(QStringLiteral("dashboardLoading"));
        outer->addWidget(skeleton);
    }
    auto *column = new QVBoxLayout;
    column->setContentsMargins(16, summary ? 16 : 0, 16, 0);
    column->setSpacing(cardGap);
    outer->addLayout(column);

    if (summary && !m_setupHidden) {
        auto *setup =
            new CompanySetupProgressWidget(CompanySetup::of(*summary).hasOrder,
                                           [this](const QString &location) { push(location); });
        connect(setup, &CompanySetupProgressWidget::hideRequested, this, [this, setup] {
            m_setupHidden = true;
            setup->hide();
            setup->deleteLater();
        });
        column->addWidget(setup);
    }

    if (summary) {
        const std::optional<qint64> overdue = (*summary)[MetricKey::overdueTasks];
        const std::optional<qint64> awaiting = (*summary)[MetricKey::pendingActions];
        const AttentionHeadline headline = AttentionHeadline::of(overdue, awaiting);
        if (headline.allClear) {
            auto *clear =
                new SuccessView(l10n.dashboardAllClearTitle(), l10n.dashboardAllClearMessage());
            clear->setObjectName(QStringLiteral("dashboardAllClear"));
            column->addWidget(clear);
        } else {
            const HeadlineTarget target = headline.target;
            column->addWidget(new AttentionHero(l10n, overdue, awaiting, [this, target] {
                if (target == HeadlineTarget::approvals)
                    openApprovals();
                else
                    openTasks();
            }));
        }
        // The summary has no limit: a card for each would hold the window for as long as the
        // server's list is long.
        const QList<AttentionItem> &attention = summary->attention();
        for (qsizetype i = 0; i < attention.size() && i < attentionShown; ++i)
            column->addWidget(attentionCard(l10n, attention[i]));
        if (attention.size() > attentionShown) {
            auto *more =
                TextBlock::styled(l10n.dashboardAttentionMore(attention.size() - attentionShown),
                                  TextRole::bodyMedium, TextColor::onSurfaceVariant);
            more->setObjectName(QStringLiteral("attentionMore"));
            column->addWidget(more);
        }
    }

    column->addSpacing(sectionGap - cardGap);
    column->addWidget(metricGroups(l10n, summary, !summary));
    outer->addStretch();
    return page;
}

QWidget *DashboardScreen::attentionCard(const AppLocalizations &l10n, const AttentionItem &item)
{
    const bool overdue = item.kind == AttentionKind::overdueTask;
    EntityCard::Content card;
    card.title = item.title;
    card.subtitle = item.subtitle;
    card.statusLabel = overdue ? l10n.dashboardOverdueTask() : l10n.dashboardDecisionRequired();
    card.statusIntent = overdue ? StatusIntent::danger : StatusIntent::warning;
    card.statusPlacement = StatusPlacement::metadata;
    if (item.due) {
        const auto formats = lookupDisplayFormats(l10n.localeName());
        card.meta.push_back({glyph::accessTime, formats->monthDay(*item.due) + QLatin1Char(' ') +
                                                    formats->hourMinute(*item.due)});
    }
    card.onTap = [this, overdue] {
        if (overdue)
            openTasks();
        else
            openApprovals();
    };
    auto *widget = new EntityCard(std::move(card));
    widget->setObjectName(QStringLiteral("attentionCard"));
    return widget;
}

QWidget *DashboardScreen::metricGroups(const AppLocalizations &l10n,
                                       const DashboardSummary *summary, bool loading)
{
    const std::vector<std::pair<QString, std::vector<Metric>>> groups{
        {l10n.dashboardMyWork(),
         {{MetricKey::myOpenTasks, l10n.dashboardMyTasks(), glyph::checklist, std::nullopt, {}},
          {MetricKey::overdueTasks,
           l10n.dashboardOverdue(),
           glyph::accessTime,
           StatusIntent::danger,
           {}}}},
        {l10n.dashboardSales(),
         {{MetricKey::openDeals, l10n.dashboardOpenDeals(), glyph::handshake, std::nullopt, {}},
          {MetricKey::openLeads, l10n.dashboardLeads(), glyph::personSearch, std::nullopt, {}}}},
        {l10n.dashboardProduction(),
         {{MetricKey::workOrdersInProgress, l10n.dashboardInProduction(),
           glyph::precisionManufacturing, std::nullopt, productionPath},
          {MetricKey::pendingActions, l10n.dashboardAwaitingApproval(), glyph::approval,
           StatusIntent::warning, approvalsPath}}},
    };
    auto figure = [summary](const QString &key) -> std::optional<qint64> {
        return summary ? (*summary)[key] : std::nullopt;
    };

    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            column->addSpacing(sectionGap);
        column->addWidget(new SectionLabel(groups[g].first));
        auto *row = new QHBoxLayout;
        row->setSpacing(tileGap);
        for (const Metric &metric : groups[g].second) {
            KpiTile::Content tile;
            tile.label = metric.label;
            tile.value = figure(metric.key);
            tile.icon = metric.icon;
            tile.intent = metric.intent;
            tile.loading = loading;
            if (!metric.route.isEmpty()) {
                const QString route = metric.route;
                tile.onTap = [this, route] { push(route); };
            }
            auto *widget = new KpiTile(std::move(tile));
            widget->setObjectName(QStringLiteral("kpi_") + metric.key);
            row->addWidget(widget, 1);
        }
        column->addLayout(row);
        if (g == 0 && !loading) {
            const std::optional<qint64> open = figure(MetricKey::myOpenTasks);
            const std::optional<qint64> overdue = figure(MetricKey::overdueTasks);
            auto *bar = new WorkloadBar;
            bar->setCounts(open, overdue,
                           open && overdue ? l10n.dashboardWorkload(*overdue, *open) : QString());
            if (bar->share()) {
                column->addSpacing(12);
                column->addWidget(bar);
            } else {
                delete bar;
            }
        }
    }
    return box;
}

void DashboardScreen::openApprovals()
{
    push(approvalsPath);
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
