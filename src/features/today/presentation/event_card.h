#pragma once

#include "features/today/domain/proactive_event.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavrik {

class AppCard;
class AppLocalizations;
class StatusChip;

// One proactive event: the severity pill and "Dismiss", the title, the detail, the subject line
// and the server's action buttons. The card itself opens the subject's screen when it has one;
// without a route it does not react.
class EventCard : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void()> open; // empty: the card is not tappable
        std::function<void()> dismiss;
        std::function<void(const EventAction &)> act;
    };

    EventCard(const ProactiveEvent &event, const AppLocalizations &l10n, Callbacks callbacks,
              QWidget *parent = nullptr);

    AppCard *card() const { return m_card; }
    StatusChip *severityPill() const { return m_pill; }
    QPushButton *dismissButton() const { return m_dismiss; }
    QList<QPushButton *> actionButtons() const { return m_actions; }

private:
    QWidget *headerRow(const AppLocalizations &l10n);
    QWidget *subjectLine(const EventSubject &subject);
    QWidget *actionRow();

    ProactiveEvent m_event;
    Callbacks m_callbacks;
    AppCard *m_card = nullptr;
    StatusChip *m_pill = nullptr;
    QPushButton *m_dismiss = nullptr;
    QList<QPushButton *> m_actions;
};

} // namespace tavrik
