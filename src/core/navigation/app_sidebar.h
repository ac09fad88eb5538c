#pragma once

#include "core/navigation/destinations.h"
#include "core/state/container.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QSpacerItem;
class QTimer;
class QVBoxLayout;

namespace tavrik {

class Router;
class SidebarTile;
class WatchScope;

// The one navigation of the signed-in application: brand, assistant, the history of its
// conversations, the areas, settings. Choosing an entry switches branch, goes inside a branch or
// pushes a page, then runs onNavigate (the drawer closes itself with it).
//
// The areas stay in view at a glance: the history takes at most the height the other entries
// leave (and at most half the sidebar), scrolling inside it; a sidebar too short for the entries
// at full size draws them dense. Where even that does not fit, the entries scroll, and the
// entry of the area shown is kept in view.
class AppSidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 280;

    AppSidebar(Container &container, Router &router, std::function<void()> onNavigate,
               QWidget *parent = nullptr);

    // Puts the conversation history below the assistant's entries; its maximum height is the
    // sidebar's to set.
    void setHistory(QWidget *history);
    bool isDense() const { return m_dense; }
    QScrollArea *entries() const { return m_scroll; }

    // Runs what choosing the entry does.
    void choose(const SidebarEntry &entry);
    const std::vector<std::pair<const SidebarEntry *, SidebarTile *>> &tiles() const
    {
        return m_tiles;
    }

Q_SIGNALS:
    // The "New chat" entry was chosen (the assistant starts a new conversation).
    void newChatRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void addEntries(QVBoxLayout *layout, const std::vector<SidebarEntry> &entries);
    void toBranch(const QString &path);
    // Sizes the history and chooses the density for the sidebar's height.
    void fit();
    void setDense(bool dense);
    // Everything but the history, at full size or dense.
    int heightWithoutHistory(bool dense) const;
    void revealSelected();

    Container &m_container;
    Router &m_router;
    std::function<void()> m_onNavigate;
    WatchScope *m_scope;
    std::vector<std::pair<const SidebarEntry *, SidebarTile *>> m_tiles;
    QHBoxLayout *m_headerRow = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QVBoxLayout *m_footerLayout = nullptr;
    QSpacerItem *m_beforeDivider = nullptr;
    QSpacerItem *m_afterDivider = nullptr;
    std::vector<QSpacerItem *> m_gaps; // above and below each entry
    QWidget *m_history = nullptr;
    int m_historyIndex = 0;
    bool m_dense = false;
    QTimer *m_reveal;
};

} // namespace tavrik
