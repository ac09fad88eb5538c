#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Router;
class WatchScope;

// The settings page ("/settings"): links to the company's configuration screens, the
// connection with the update check, and the theme and language, applied at once.
class SettingsScreen : public QWidget
{
    Q_OBJECT
public:
    SettingsScreen(Container &container, Router &router, QWidget *parent = nullptr);

private:
    void render();
    QWidget *buildBody(const AppLocalizations &l10n);
    void addLinks(QVBoxLayout *column, const AppLocalizations &l10n);
    QWidget *connectionCard(const AppLocalizations &l10n);
    QWidget *themeCard(const AppLocalizations &l10n);
    QWidget *languageCard(const AppLocalizations &l10n);
    QCoro::Task<> checkForUpdates();
    void openUpdateDialog();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    AppScreenHost m_host;
};

} // namespace tavrik
