#include "app/tavrik_rodo_app.h"

#include "app/system_brightness.h"
#include "core/design/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
#include "core/settings/text_scale_provider.h"
#include "core/state/watch_scope.h"

#include <QStackedLayout>

namespace tavrik {

TavrikRodoApp::TavrikRodoApp(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_pages(new QStackedLayout(this))
    , m_emptyPage(new QWidget(this))
{
    setObjectName(QStringLiteral("tavrikRodoApp"));
    setMinimumSize(360, 480);
    resize(1280, 800);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_emptyPage);
    m_scope->render();
}

void TavrikRodoApp::render()
{
    const auto localizations = m_scope->watch(appLocalizationsProvider);
    m_toolkitLanguage.apply(localizations->localeName());
    setWindowTitle(localizations->appTitle());

    const AppSettings settings = m_scope->watch(settingsControllerProvider);
    const Brightness brightness = settings.themeMode == ThemeMode::Light ? Brightness::light
                                  : settings.themeMode == ThemeMode::Dark
                                      ? Brightness::dark
                                      : m_scope->watch(systemBrightnessProvider);
    applyTheme(AppTheme::of(brightness, m_scope->watch(textScaleProvider)));
}

void TavrikRodoApp::applyTheme(const AppTheme &theme)
{
    const std::pair shown{theme.brightness(), theme.textScale()};
    if (m_shownTheme == shown)
        return;
    // The first theme is simply there; a change of mode blends over 200 ms.
    if (m_shownTheme && m_shownTheme->first != shown.first)
        m_themeTransition.switchTo(theme);
    else
        ThemeHost::instance().install(theme);
    m_shownTheme = shown;
}

} // namespace tavrik
