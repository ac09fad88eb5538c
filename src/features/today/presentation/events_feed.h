#pragma once

#include "features/today/domain/proactive_event.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class EventCard;
class RecordWriteRuns;
class Router;
class WatchScope;

// The pending proactive events as the daily summary shows them: one skeleton row while they
// load, one line with "Try again" when they could not be loaded, the all-clear card when there
// are none, else a card for each of the first events in the server's order and the count of
// the others (a dismissed event makes room for the next).
class EventsFeed : public QWidget
{
    Q_OBJECT
public:
    // The event cards shown at most: a page, more than a screenful.
    static constexpr qsizetype eventsShown = 20;

    EventsFeed(Container &container, Router &router, QWidget *parent = nullptr);

    QList<EventCard *> cards() const;

private:
    void render();
    QWidget *unavailableLine(const AppLocalizations &l10n);
    QWidget *allClearCard(const AppLocalizations &l10n);
    EventCard *card(const ProactiveEvent &event, const AppLocalizations &l10n);
    void dismiss(const ProactiveEvent &event);
    void act(const ProactiveEvent &event, const EventAction &action);

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    QVBoxLayout *m_column;
    // A dismissal or a start per event, one at a time.
    RecordWriteRuns *m_runs;
};

} // namespace tavrik
