#pragma once

#include "core/navigation/destinations.h"
#include "core/state/container.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tavrik {

class Router;
class SidebarTile;
class WatchScope;

// The one navigation of the signed-in application: brand, assistant, the areas, settings.
// Choosing an entry switches branch, goes inside a branch or pushes a page, then runs
// onNavigate (the drawer closes itself with it).
class AppSidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 280;

    AppSidebar(Container &container, Router &router, std::function<void()> onNavigate,
               QWidget *parent = nullptr);

    // Puts the conversation history below the assistant's entries.
    void setHistory(QWidget *history);

    // Runs what choosing the entry does.
    void choose(const SidebarEntry &entry);
    const std::vector<std::pair<const SidebarEntry *, SidebarTile *>> &tiles() const
    {
        return m_tiles;
    }

Q_SIGNALS:
    // The "New chat" entry was chosen (the assistant starts a new conversation).
    void newChatRequested();

private:
    void render();
    void addEntries(QVBoxLayout *layout, const std::vector<SidebarEntry> &entries);
    void toBranch(const QString &path);

    Container &m_container;
    Router &m_router;
    std::function<void()> m_onNavigate;
    WatchScope *m_scope;
    std::vector<std::pair<const SidebarEntry *, SidebarTile *>> m_tiles;
    QVBoxLayout *m_listLayout = nullptr;
    int m_historyIndex = 0;
};

} // namespace tavrik
