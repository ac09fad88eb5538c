#pragma once

#include "core/state/async_value.h"
#include "features/today/domain/today_summary.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class Container;
class EventsFeed;
class Router;
class WatchScope;

// "Today": what the company has to act on today, each row leading to where it is handled, under
// the proactive events. The figures are read on every visit; the events are kept for the run.
// F5 and the Refresh action reload both, in every state; "Try again" reloads the figures only.
class TodayScreen : public QWidget
{
    Q_OBJECT
public:
    TodayScreen(Container &container, Router &router, QWidget *parent = nullptr);

    QAction *refreshAction() const { return m_refreshAction; }
    // The view shown now: the scrolling page or the all-clear view.
    QWidget *currentView() const;
    EventsFeed *eventsFeed() const { return m_feed; }

    // Reloads the figures and the events together; ends when both have.
    QCoro::Task<> refresh();

private:
    void render();
    void build(const AppLocalizations &l10n);
    QWidget *page(const AppLocalizations &l10n, const AsyncValue<TodaySummary> &summary,
                  bool eventsPresent);
    void addFigures(QVBoxLayout *column, const AppLocalizations &l10n, const TodaySummary &summary);
    QWidget *allClear(const AppLocalizations &l10n);
    void showView(QWidget *view);
    // Keeps the feed, hidden, while no page shows it.
    void park(QWidget *feed);
    // Takes the focus off a control inside the feed before it moves (kept in m_feedFocus).
    void takeFeedFocus();
    void retrySummary();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    QStackedWidget *m_body = nullptr;
    QPointer<QWidget> m_view;
    EventsFeed *m_feed = nullptr;
    QPointer<QWidget> m_feedFocus; // given back once the page the feed moved to shows
    QAction *m_refreshAction;
};

} // namespace tavrik
