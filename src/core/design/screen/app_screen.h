#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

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

// One tab of a screen: its label and the view under it.
struct AppTab
{
    QString label;
    QWidget *child = nullptr;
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
    QPointer<PageHost> m_host;
};

} // namespace tavrik
