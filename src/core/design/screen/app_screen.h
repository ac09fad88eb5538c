#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace tavrik {

class IconButton;
class TextBlock;
class PageHost;

// One tab of a screen: its label and the view under it, or what builds that view the first
// time the tab is shown (a view that reads the server costs nothing until it is looked at).
struct AppTab
{
    QString label;
    QWidget *child = nullptr;
    std::function<QWidget *()> build; // used when there is no child
};

// The page scaffold: an app bar with the title (and subtitle), the actions at the right, the
// drawer button when the page is the top of a branch in the narrow layout, a back button when
// the page can go back, and optional tabs; below it the body or the tabs' views, each limited
// to the readable width unless full width is asked for.
class AppScreen : public QWidget
{
    Q_OBJECT
public:
    struct Content
    {
        QString title;
        std::optional<QString> subtitle;
        QWidget *body = nullptr; // not used when there are tabs
        QList<QWidget *> actions;
        std::vector<AppTab> tabs;
        bool fullWidth = false;
        int initialTab = 0; // clamped to the tabs there are
    };

    enum class Leading { none, menu, back };

    explicit AppScreen(Content content, QWidget *parent = nullptr);

    Leading leading() const { return m_leading; }
    // Shows, changes or removes the line under the title.
    void setSubtitle(const std::optional<QString> &subtitle);
    std::optional<QString> subtitle() const;
    QTabBar *tabBar() const { return m_tabBar; }
    int currentTab() const;
    // The page content (the readable-width frame around the body, or the tab stack).
    QWidget *content() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildAppBar(const Content &content);
    QWidget *frame(QWidget *child, bool fullWidth);
    // Builds the view of a tab whose view waits for its first showing.
    void buildTab(int index);
    void refreshLeading();

    QHBoxLayout *m_barRow = nullptr;
    QVBoxLayout *m_titles = nullptr;
    TextBlock *m_subtitle = nullptr;
    QWidget *m_leadingSlot = nullptr;
    IconButton *m_leadingButton = nullptr;
    Leading m_leading = Leading::none;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    // Per tab: what still has to build its view, and where it goes.
    std::vector<std::function<QWidget *()>> m_tabBuilds;
    std::vector<QWidget *> m_tabSlots;
    QPointer<PageHost> m_host;
};

} // namespace tavrik
