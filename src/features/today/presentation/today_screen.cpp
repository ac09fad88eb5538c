/*
 * Shows the day's figures and the events feed, or an all-clear view when there is nothing in
 * either, and reloads both on F5. render() decides what is shown: build() makes the frame anew
 * when the localizations or the theme change, page() or allClear() makes the view, and showView()
 * swaps it in, carrying over scroll place and focus. Views are thrown away at each render while
 * the single feed moves between them, so it must be taken into the new view or parked on the
 * screen before showView() disposes of the old one.
 */
#include "features/today/presentation/today_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/centered_message.h"
#include "core/design/states/error_message.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/time/clock_provider.h"
#include "features/today/application/events_controller.h"
#include "features/today/application/today_summary_provider.h"
#include "features/today/presentation/events_feed.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int rowGap = 12;
constexpr int decisionGap = 16;

// One row of the page: name goes into the card's object name, the texts are shown as they are, and
// route is pushed on a press.
struct Figure
{
    QString name;
    QString label;
    QString value;
    std::optional<QString> unit;
    QString route;
};

QWidget *metricRow(const Figure &figure, std::function<void()> open)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *label = new TextBlock(figure.label, TextRole::bodyLarge);
    label->setWeight(500);
    row->addWidget(label, 1, Qt::AlignVCenter);
    auto *value = new TextBlock(figure.value, TextRole::headlineMedium);
    value->setObjectName(QStringLiteral("todayValue"));
    value->setWeight(700);
    row->addWidget(value, 0, Qt::AlignVCenter);
    if (figure.unit) {
        auto *unit = new TextBlock(*figure.unit, TextRole::bodyMedium);
        unit->setObjectName(QStringLiteral("todayUnit"));
        unit->setColorRole(TextColor::onSurfaceVariant);
        row->addWidget(unit, 0, Qt::AlignVCenter);
    }
    auto *chevron = new AppIcon(glyph::chevronRight, 24);
    chevron->setColorRole(TextColor::outline);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    auto *card = new AppCard(content, std::move(open));
    card->setObjectName(QStringLiteral("todayRow_") + figure.name);
    // Read out as one phrase with single spaces, such as "Overdue 3 orders"; without a unit it
    // ends at the value, with no trailing space.
    card->setAccessibleName(figure.label + QLatin1Char(' ') + figure.value +
                            (figure.unit ? QLatin1Char(' ') + *figure.unit : QString()));
    return card;
}

} // namespace

TodayScreen::TodayScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_refreshAction(new QAction(this))
{
    setObjectName(QStringLiteral("todayScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // F5 stands in for pulling the page down; it works in every state, the all-clear one too.
    m_refreshAction->setObjectName(QStringLiteral("todayRefresh"));
    m_refreshAction->setShortcut(QKeySequence::Refresh);
    // The shortcut fires only while the focus is in this screen or in a widget inside it.
    m_refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_refreshAction, &QAction::triggered, this, [this] {
        QPointer<TodayScreen> self(this);
        runUnawaited([self]() -> QCoro::Task<> {
            if (self)
                co_await self->refresh();
        });
    });
    addAction(m_refreshAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // A theme change leaves the localizations the same, so render() would skip build();
        // forgetting what the frame was built for forces it.
        m_builtFor.reset();
        m_scope->render();
    });
    m_scope->render();
}

QWidget *TodayScreen::currentView() const
{
    return m_view;
}

QCoro::Task<> TodayScreen::refresh()
{
    EventsController &controller = m_container.notifier(eventsControllerProvider);
    // Both start at once (tasks run until their first wait when made) and are awaited after.
    QCoro::Task<> events = controller.refresh();
    // Invalidated before the future is asked for, so that the wait is for the new load and not for
    // the figures already there.
    m_container.invalidate(todaySummaryProvider);
    QCoro::Task<TodaySummary> figures = m_container.future(todaySummaryProvider);
    try {
        co_await figures;
    } catch (...) {
        // The failure shows as the screen's failed state.
    }
    // Reached even when the figures failed, as that failure was swallowed above; a failure of the
    // events passes on to the caller. Past the first wait only the local tasks are used: a member
    // read here would need the screen to be still alive.
    co_await events;
}

void TodayScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<TodaySummary> summary = m_scope->watch(todaySummaryProvider);
    // Compares which localizations object is current, not its contents; a change of the figures
    // alone leaves the frame as it is.
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(*l10n);
    }
    bool eventsPresent = false;
    if (summary.hasValue() && !summary.isLoading() && !summary.hasError()) {
        // Watched only once the figures are in: until then the page shows the feed whatever it
        // holds, and the feed watches the events itself.
        const AsyncValue<QList<ProactiveEvent>> events = m_scope->watch(eventsControllerProvider);
        eventsPresent = !events.isLoading() && !events.hasError() && events.hasValue() &&
                        !events.requireValue().isEmpty();
        if (summary.requireValue().isAllClear() && !eventsPresent) {
            showView(allClear(*l10n));
            return;
        }
    }
    showView(verticalScroll(page(*l10n, summary, eventsPresent)));
}

void TodayScreen::build(const AppLocalizations &l10n)
{
    // The feed outlives every rebuild of the page below it: it keeps its own state and focus.
    if (m_feed)
        park(m_feed);
    // The feed was parked first because deleting the screen takes everything inside with it, the
    // current view too; m_view is then cleared so that showView() does not reach for a deleted
    // widget.
    delete m_screen;
    m_view = nullptr;
    if (!m_feed) {
        m_feed = new EventsFeed(m_container, m_router);
        park(m_feed);
    }
    m_refreshAction->setText(l10n.listRefresh());
    const Clock clock = m_container.read(clockProvider);
    const auto formats = lookupDisplayFormats(l10n.localeName());
    m_body = new QStackedWidget;
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    AppScreen::Content screen;
    screen.title = l10n.todayTitle(formats->dayMonth(clock()));
    screen.body = m_body;
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

QWidget *TodayScreen::page(const AppLocalizations &l10n, const AsyncValue<TodaySummary> &summary,
                           bool eventsPresent)
{
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(rowGap);
    const bool loaded = summary.hasValue() && !summary.isLoading() && !summary.hasError();
    if (!loaded) {
        // Loading or failed: the events stay in view above the skeleton or the error.
        takeFeedFocus();
        m_feed->setParent(page);
        column->addWidget(m_feed);
        // Qt hides a widget when its parent changes, so it has to be shown again after the move.
        m_feed->show();
        if (summary.isLoading()) {
            auto *skeleton = new ListSkeleton(5, 88);
            skeleton->setObjectName(QStringLiteral("todayLoading"));
            column->addWidget(skeleton);
        } else {
            QPointer<TodayScreen> self(this);
            // Whatever failed, the view says "Something went wrong." with the failure's text.
            CenteredMessage::Content wording =
                ErrorView::describe(l10n, std::make_exception_ptr(ServerFailure()));
            wording.message = errorMessageOf(summary.error(), DesignStrings::of(l10n));
            auto *error = new ErrorView(l10n, std::move(wording), [self] {
                if (self)
                    self->retrySummary();
            });
            error->setObjectName(QStringLiteral("todayError"));
            column->addWidget(error, 1);
        }
        column->addStretch();
        return page;
    }
    const Clock clock = m_container.read(clockProvider);
    const auto formats = lookupDisplayFormats(l10n.localeName());
    auto *heading =
        new TextBlock(l10n.todayTitle(formats->dayMonth(clock())), TextRole::headlineLarge);
    heading->setObjectName(QStringLiteral("todayHeading"));
    heading->setWeight(700);
    column->addWidget(heading);
    if (eventsPresent) {
        takeFeedFocus();
        m_feed->setParent(page);
        column->addWidget(m_feed);
        m_feed->show();
    } else {
        // No events to show, yet the feed cannot be left where it is: the old page is about to be
        // deleted and would take it along.
        park(m_feed);
    }
    addFigures(column, l10n, summary.requireValue());
    column->addStretch();
    return page;
}

void TodayScreen::addFigures(QVBoxLayout *column, const AppLocalizations &l10n,
                             const TodaySummary &summary)
{
    const auto formats = lookupDisplayFormats(l10n.localeName());
    auto count = [](qint64 value) { return QString::number(value); };
    // Collected first and laid out after, so that the approvals row below can tell whether
    // anything stands above it. Only figures above 0 get in: overdue 3, due today 0 and unpaid
    // 1500 make two rows, overdue and then unpaid.
    std::vector<Figure> figures;
    if (summary.overdue > 0)
        figures.push_back({QStringLiteral("overdue"), l10n.todayOverdue(), count(summary.overdue),
                           l10n.todayUnitOrders(summary.overdue),
                           QStringLiteral("/orders?filter=overdue")});
    if (summary.dueToday > 0)
        figures.push_back({QStringLiteral("dueToday"), l10n.todayDueToday(),
                           count(summary.dueToday), l10n.todayUnitOrders(summary.dueToday),
                           QStringLiteral("/orders?filter=due_today")});
    if (summary.dueThisWeek > 0)
        figures.push_back({QStringLiteral("dueThisWeek"), l10n.todayDueThisWeek(),
                           count(summary.dueThisWeek), l10n.todayUnitOrders(summary.dueThisWeek),
                           QStringLiteral("/orders?filter=due_this_week")});
    if (summary.unpaid > 0)
        figures.push_back({QStringLiteral("unpaid"), l10n.todayUnpaid(),
                           formats->tenge(summary.unpaid), std::nullopt,
                           QStringLiteral("/orders?filter=unpaid")});
    if (summary.materialDeficit > 0)
        figures.push_back({QStringLiteral("materialDeficit"), l10n.todayMaterialShortage(),
                           count(summary.materialDeficit),
                           l10n.todayUnitItems(summary.materialDeficit),
                           QStringLiteral("/items?filter=deficit")});
    if (summary.installations > 0)
        figures.push_back({QStringLiteral("installations"), l10n.todayInstallationToday(),
                           count(summary.installations), std::nullopt,
                           QStringLiteral("/tasks?filter=today")});
    // The route is copied into the callback, as the list of figures is gone when this method
    // returns.
    for (const Figure &figure : figures)
        column->addWidget(
            metricRow(figure, [this, route = figure.route] { m_router.push(route); }));
    if (summary.pendingApprovals > 0) {
        // The extra gap sets the decision apart from the figures; with no figures there is nothing
        // to part it from.
        if (!figures.empty())
            column->addSpacing(decisionGap);
        const Figure decision{QStringLiteral("pendingApprovals"), l10n.todayRequiresDecision(),
                              count(summary.pendingApprovals),
                              l10n.todayUnitApprovals(summary.pendingApprovals),
                              QStringLiteral("/dashboard/approvals")};
        column->addWidget(
            metricRow(decision, [this, route = decision.route] { m_router.push(route); }));
    }
}

QWidget *TodayScreen::allClear(const AppLocalizations &l10n)
{
    park(m_feed);
    CenteredMessage::Content content;
    content.icon = glyph::checkCircleOutline;
    content.color = [](const AppTheme &theme) { return theme.colors().primary; };
    content.title = l10n.todayAllClearTitle();
    content.message = l10n.todayAllClearMessage();
    auto *view = new CenteredMessage(std::move(content));
    view->setObjectName(QStringLiteral("todayAllClear"));
    return view;
}

void TodayScreen::showView(QWidget *view)
{
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addAction(m_refreshAction);
    // The page is made anew at every change (an event dismissed or started, a reload): it
    // opens where the user had scrolled to, not at the top.
    int scrolled = 0;
    // Read before the old view is removed; when no scroll area is found in it, the place stays 0,
    // the top.
    if (QAbstractScrollArea *before = scrollAreaIn(m_view))
        scrolled = scrollPlace(before->verticalScrollBar());
    if (m_view) {
        m_body->removeWidget(m_view);
        // Deleted later, not at once: a render may be set off by a press on a control inside the
        // old view, whose handler is still running.
        m_view->deleteLater();
    }
    m_view = view;
    m_body->addWidget(view);
    m_body->setCurrentWidget(view);
    // Shown now rather than on the layout's next turn: what a render put up is there at once.
    view->show();
    if (QAbstractScrollArea *after = scrollAreaIn(view))
        holdScrollValue(after->verticalScrollBar(), scrolled);
    // Given back only if the new view shows it: in a parked feed the widget stays hidden and the
    // focus is dropped.
    if (m_feedFocus && m_feedFocus->isVisible())
        m_feedFocus->setFocus(Qt::OtherFocusReason);
    // Forgotten in either case, or a later render would pull the focus away from wherever the user
    // has moved it.
    m_feedFocus = nullptr;
}

void TodayScreen::takeFeedFocus()
{
    // A feed moved to another page with the focus inside would hand it on to the next control of
    // the page it leaves (another card, a figure) and scroll there: the focus is taken off first
    // and given back once the new page shows.
    QWidget *focused = QApplication::focusWidget();
    // Runs twice when build() parks the feed and page() then takes it: the second time the focus
    // is no longer inside, so the widget noted first is kept. A focus outside the feed is left
    // alone.
    if (m_feed && focused && (focused == m_feed || m_feed->isAncestorOf(focused))) {
        m_feedFocus = focused;
        focused->clearFocus();
    }
}

void TodayScreen::park(QWidget *feed)
{
    // Comes before hide(), which would move the focus on by itself.
    takeFeedFocus();
    feed->hide();
    // As a child of the screen, in no layout, the feed stays alive while pages and frames come and
    // go.
    feed->setParent(this);
}

void TodayScreen::retrySummary()
{
    // Only the figures are loaded again; the events keep their state, and the watch in render()
    // brings up the result.
    m_container.invalidate(todaySummaryProvider);
}

} // namespace tavrik
