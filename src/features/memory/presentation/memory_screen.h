#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/memory/domain/memory_fact.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class MemoryFactCard;
class MemoryFactSections;
class WatchScope;

// What the assistant remembers ("/settings/memory"): the facts about the company and about the
// user, each to view, confirm, correct or delete. F5 and the refresh action read the list again.
// A card whose action runs has its buttons off until the server has answered; the busy marks
// belong to the screen, by the fact's name, so a card built again keeps its mark.
class MemoryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MemoryScreen(Container &container, QWidget *parent = nullptr);

    // The sections when facts are shown, else null.
    MemoryFactSections *sections() const { return m_sections; }
    bool isBusy(const QString &name) const { return m_busy.value(name) > 0; }

    void refresh();
    void viewFact(const MemoryFact &fact);
    QCoro::Task<> confirmFact(MemoryFact fact);
    QCoro::Task<> editFact(MemoryFact fact);
    QCoro::Task<> deleteFact(MemoryFact fact);

private:
    // What the screen shows; it is built again only when this changes.
    struct View
    {
        std::shared_ptr<const AppLocalizations> l10n;
        enum class State { loading, failed, empty, facts } state = State::loading;
        std::exception_ptr failure;
        QList<MemoryFact> facts;

        friend bool operator==(const View &, const View &) = default;
    };

    void render();
    void build(const View &view);
    QWidget *body(const View &view);
    MemoryFactCard *makeCard(const MemoryFact &fact);
    void setBusy(const QString &name, bool busy);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::optional<View> m_shown;
    MemoryFactSections *m_sections = nullptr;
    QHash<QString, int> m_busy;
};

} // namespace tavrik
