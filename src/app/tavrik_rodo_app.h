#pragma once

#include "app/toolkit_language.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_transition.h"
#include "core/state/container.h"

#include <QWidget>

#include <optional>
#include <utility>

class QStackedLayout;

namespace tavrik {

class RouterView;
class WatchScope;

// The application's window: the routed pages in the user's theme, language and text size.
class TavrikRodoApp : public QWidget
{
    Q_OBJECT
public:
    explicit TavrikRodoApp(Container &container, QWidget *parent = nullptr);

    Container &container() const { return m_container; }
    RouterView *routerView() const { return m_routerView; }

private:
    void render();
    void applyTheme(const AppTheme &theme);

    Container &m_container;
    WatchScope *m_scope;
    QStackedLayout *m_pages;
    RouterView *m_routerView;
    ToolkitLanguage m_toolkitLanguage;
    ThemeTransition m_themeTransition;
    std::optional<std::pair<Brightness, double>> m_shownTheme; // brightness, text scale
};

} // namespace tavrik
