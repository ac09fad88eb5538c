#include "app/tavrik_rodo_app.h"

#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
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
    m_scope->watch(settingsControllerProvider);
}

} // namespace tavrik
