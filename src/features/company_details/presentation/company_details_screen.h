#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/company_details/presentation/company_details_form.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace tavrik {

class AppLocalizations;
class WatchScope;

// The company's requisites ("/settings/company"): the form once they are loaded, the skeleton
// before, the error view when reading them failed. The form is built once and kept while the
// details are read again (after a save, by Refresh or F5), so what the user typed stays; a
// failed reload shows the error view and Try again brings the same form back.
class CompanyDetailsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyDetailsScreen(Container &container, QWidget *parent = nullptr);

    CompanyDetailsForm *form() const { return m_form; }
    void refresh();

private:
    void render();
    void buildScreen();

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_loading = nullptr;
    QPointer<QWidget> m_failure;
    QPointer<CompanyDetailsForm> m_form;
    QPointer<QWidget> m_formPage;
};

} // namespace tavrik
