/*
 * Reduces the watched texts, period and figures to one View value and replaces the widget under
 * the period selector only when that value differs from the one on screen. The selector and the
 * refresh actions change providers, the watch scope then calls render(), and render() picks the
 * state and takes its widget from areaFor(). New texts go through buildScreen() first, since it
 * makes the selector and the slot that render() fills. m_shown and m_shownDays carry over between
 * renders and decide whether old content may stay.
 */
#include "features/admin_stats/presentation/admin_stats_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/motion/entrance.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/admin_stats/application/admin_stats_controller.h"
#include "features/admin_stats/presentation/admin_stats_content.h"
#include "features/admin_stats/presentation/period_selector.h"
#include "l10n/app_localizations.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QWidget *loading()
{
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("adminStatsLoading"));
    auto *column = new QVBoxLayout(placeholder);
    column->setContentsMargins(0, 44, 0, 0);
    column->addWidget(new ListSkeleton(3, 88));
    return placeholder;
}

} // namespace

AdminStatsScreen::AdminStatsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("adminStatsScreen"));
    // Pull-to-refresh on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // Limits F5 to the time when focus is on this screen or inside it; the default context would
    // take the key for the whole window.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &AdminStatsScreen::refresh);
    // The banner and tiles carry the theme's colours: build them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // Without a remembered view, render() cannot find the new one equal and return early, so
        // the area is built again even for the same figures.
        m_shown.reset();
        m_scope->render();
    });
    m_scope->render();
}

void AdminStatsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const int days = m_scope->watch(adminStatsDaysProvider);
    const AsyncValue<AdminStats> stats = m_scope->watch(adminStatsProvider);
    // The texts are compared by pointer: a new localizations object means new labels everywhere,
    // so the whole page is rebuilt and m_shown forgotten. This also covers the first render, when
    // m_l10n is still null.
    if (l10n != m_l10n) {
        m_l10n = l10n;
        buildScreen(days);
        m_shown.reset();
    }
    m_period->setDays(days);
    View view;
    // With 7 days on screen, a reload finds 7 == 7 and keeps the area while loading; choosing 30
    // finds 7 != 30 and falls through to the placeholder. An error view is kept during its own
    // retry in the same way.
    const bool samePeriod = m_shownDays == days && m_shown;
    // Figures shown stay when reading them again fails: the failure is told in the message bar.
    const bool keepFigures = samePeriod && m_shown->state == View::State::figures &&
                             stats.hasError() && !stats.isLoading() &&
                             m_keptNotice.keepsValue(this, stats);
    const bool keep =
        keepFigures || (stats.isLoading() && samePeriod && m_shown->state != View::State::loading);
    if (keep) {
        view = *m_shown;
    } else if (stats.hasError() && !stats.isLoading()) {
        view.state = View::State::failed;
        view.failure = stats.error();
        m_shownDays = days;
    } else if (const AdminStats *figures = stats.valueOrNull(); figures && !stats.isLoading()) {
        view.state = View::State::figures;
        view.stats = *figures;
        m_shownDays = days;
    } else {
        m_shownDays.reset();
    }
    // A kept view equals m_shown and ends here with its widget untouched. Failures compare by
    // exception pointer, so a new exception object builds a new error view.
    if (m_shown == view)
        return;
    QWidget *area = areaFor(view);
    if (m_area) {
        m_areaSlot->layout()->removeWidget(m_area);
        m_area->hide();
        // Deleted later, not at once, because the call may come from a button inside this very
        // area; hiding it keeps the old area from showing beside the new one until then.
        m_area->deleteLater();
    }
    m_area = area;
    m_areaSlot->layout()->addWidget(area);
    m_shown = view;
}

void AdminStatsScreen::buildScreen(int days)
{
    const AppLocalizations &l10n = *m_l10n;
    AppScreen::Content content;
    content.title = l10n.adminStatsTitle();
    content.subtitle = l10n.adminStatsSubtitle();
    auto *retry = new IconButton(glyph::refresh, l10n.adminStatsRetry());
    retry->setObjectName(QStringLiteral("adminStatsRefresh"));
    connect(retry, &IconButton::clicked, this, &AdminStatsScreen::refresh);
    content.actions = {retry};

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("adminStatsPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(16);
    m_period = new PeriodSelector(l10n, days, [this](int chosen) {
        m_container.notifier(adminStatsDaysProvider).selectDays(chosen);
    });
    column->addWidget(m_period);
    m_areaSlot = new QWidget;
    auto *slotLayout = new QVBoxLayout(m_areaSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_areaSlot);
    column->addStretch();
    // The old area belongs to the page being replaced, so render() must not try to take it out of
    // the new slot's layout.
    m_area = nullptr;
    content.body = verticalScroll(page);
    m_host.show(std::move(content));
}

QWidget *AdminStatsScreen::areaFor(const View &view)
{
    switch (view.state) {
    case View::State::loading:
        return loading();
    case View::State::failed:
        return new ErrorView(*m_l10n, view.failure, [this] { refresh(); });
    case View::State::figures:
        break;
    }
    // Only the figures state gets here, and render() fills view.stats whenever it sets that state,
    // so the optional holds a value.
    return new Entrance(adminStatsContent(*m_l10n, *view.stats), 0);
}

void AdminStatsScreen::refresh()
{
    m_container.invalidate(adminStatsProvider);
}

} // namespace tavrik
