#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavrik {

class AppLocalizations;
class Router;
class WatchScope;
class WriteRun;

// The profile page ("/profile", the fifth branch): who is signed in, to which server and how,
// a way to the settings, and signing out of this device after a confirmation.
class ProfileScreen : public QWidget
{
    Q_OBJECT
public:
    ProfileScreen(Container &container, Router &router, QWidget *parent = nullptr);

private:
    void render();
    QWidget *buildBody(const AppLocalizations &l10n);
    QWidget *accountCard(const AppLocalizations &l10n);
    QWidget *signOutButton(const AppLocalizations &l10n);
    QCoro::Task<> confirmSignOut();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    AppScreenHost m_host;
    WriteRun *m_signOut;
};

} // namespace tavrik
