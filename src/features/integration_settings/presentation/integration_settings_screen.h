#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/integration_settings/presentation/integration_card.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace tavrik {

class AppLocalizations;
class WatchScope;

// The company's outside integrations ("/settings/integrations"): the security note and the
// TrustMe and Kaspi Pay cards. The cards are built once the status is read and kept while it is
// read again, so a switch moved or a key typed survives a re-read; a failed read shows the
// error view and Try again.
class IntegrationSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit IntegrationSettingsScreen(Container &container, QWidget *parent = nullptr);

    IntegrationCard *trustMeCard() const { return m_trustMe; }
    IntegrationCard *kaspiCard() const { return m_kaspi; }
    void retry();

private:
    void render();
    void buildScreen();
    QWidget *contentPage(const IntegrationStatus &status);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QPointer<QWidget> m_failure;
    QPointer<QWidget> m_content;
    QPointer<IntegrationCard> m_trustMe;
    QPointer<IntegrationCard> m_kaspi;
};

} // namespace tavrik
