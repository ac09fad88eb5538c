#pragma once

#include "app/toolkit_language.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_transition.h"
#include "core/state/container.h"
#include "features/outbox/domain/unsaved_work.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <utility>

class QStackedLayout;

namespace tavrik {

class RouterView;
class WatchScope;

// The application's window: the routed pages in the user's theme, language and text size.
// Closing it while the command queue holds commands the computer could not store asks first.
class TavrikRodoApp : public QWidget
{
    Q_OBJECT
public:
    explicit TavrikRodoApp(Container &container, QWidget *parent = nullptr);

    Container &container() const { return m_container; }
    RouterView *routerView() const { return m_routerView; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void render();
    QCoro::Task<> askBeforeClosing(UnsavedWork unsaved);
    void applyTheme(const AppTheme &theme);

    Container &m_container;
    WatchScope *m_scope;
    QStackedLayout *m_pages;
    RouterView *m_routerView;
    ToolkitLanguage m_toolkitLanguage;
    ThemeTransition m_themeTransition;
    std::optional<std::pair<Brightness, double>> m_shownTheme; // brightness, text scale
    bool m_askingToClose = false;
    bool m_closeConfirmed = false; // the user chose to close with unsaved commands
};

} // namespace tavrik
