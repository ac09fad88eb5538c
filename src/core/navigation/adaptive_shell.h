#pragma once

#include "core/design/layout/app_shell_scope.h"
#include "core/state/container.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrik {

class AppSidebar;
class Hairline;
class Router;

// What other parts of the application put into the shell.
struct ShellParts
{
    // The banners above every branch page (update first, then the command queue).
    std::function<QWidget *(QWidget *parent)> updateBanner;
    std::function<QWidget *(QWidget *parent)> outboxBanner;
    // The application came back to the foreground: re-send queued commands, check for updates.
    std::function<void()> onResume;
    // Called once the shell exists, and once after its first frame (offers a waiting update).
    std::function<void(QWidget *shell)> onCreated;
    std::function<void(QWidget *shell)> onFirstShown;
    // The sidebar's conversation history; onNavigate runs after it opened a conversation.
    std::function<QWidget *(QWidget *parent, std::function<void()> onNavigate)> history;
    // "New chat" was chosen: no conversation is open any more.
    std::function<void()> onNewChat;
};

// The frame of the five branches. A window of at least 768 × 600 shows the sidebar fixed at the
// left; a smaller one puts it in a drawer (0.86 of the width) that slides over the pages and
// closes with Esc, a click beside it, or a choice in it. The banners stand above the pages.
class AdaptiveShell : public QWidget, public AppShellScope
{
    Q_OBJECT
public:
    static constexpr int wideMinWidth = 768;
    static constexpr int wideMinHeight = 600;
    static constexpr double drawerWidthFactor = 0.86;

    AdaptiveShell(Container &container, Router &router, QWidget *branchPages, ShellParts parts,
                  QWidget *parent = nullptr);

    static bool isWideSize(const QSize &size)
    {
        return size.width() >= wideMinWidth && size.height() >= wideMinHeight;
    }

    bool isWide() const { return m_wide; }
    bool isNarrow() const override { return !m_wide; }
    bool isDrawerOpen() const override { return m_drawerOpen; }
    void openDrawer() override;
    void closeDrawer() override;

    // Back on a branch root: closes an open drawer, else returns to the assistant; false on the
    // assistant with the drawer closed (back is not taken).
    bool handleBranchRootBack();
    // Esc over the branch pages: closes an open drawer; false when it was closed already.
    bool handleEscape();

    AppSidebar *sidebar() const { return m_sidebar; }
    QWidget *drawerPanel() const { return m_drawerPanel; }
    Hairline *divider() const { return m_divider; }

Q_SIGNALS:
    void drawerOpenChanged(bool open);
    void layoutChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLayout();
    void placeDrawer();

    Router &m_router;
    ShellParts m_parts;
    AppSidebar *m_sidebar;
    QWidget *m_sidebarSlot;
    Hairline *m_divider;
    QWidget *m_content;
    QWidget *m_scrim;
    QWidget *m_drawerPanel;
    bool m_wide = true;
    bool m_layoutApplied = false;
    bool m_drawerOpen = false;
    bool m_shown = false;
};

} // namespace tavrik
