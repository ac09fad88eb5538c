/*
 * Shows the company's details as one of three pages in a stack: a skeleton, an error view or the
 * form. render() follows two providers: a changed localizations object makes buildScreen() put up
 * a new stack, then the state of the details picks the current page. The form survives reloads and
 * failures; on a language change its texts and error are copied into a new form. refresh() just
 * invalidates the provider, and the outcome comes back through render().
 */
#include "features/company_details/presentation/company_details_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/company_details/application/company_details_providers.h"
#include "features/company_details/presentation/company_details_form.h"
#include "l10n/app_localizations.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A page of the stack: `child` within the screen's margins, scrolling when it is long.
QWidget *pageOf(QWidget *child)
{
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(child);
    // Takes the spare height, so a short child stays at the top of the page.
    column->addStretch();
    return verticalScroll(page);
}

} // namespace

CompanyDetailsScreen::CompanyDetailsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("companyDetailsScreen"));
    // Pull-to-refresh on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // Fires while the focus is on this screen or inside it, as in a form field; the default
    // context would react anywhere in the window.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &CompanyDetailsScreen::refresh);
    m_scope->render();
}

void CompanyDetailsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // m_l10n starts out null, so the first render builds the stack before the code below uses
    // m_pages.
    if (l10n != m_l10n) {
        m_l10n = l10n;
        buildScreen();
    }
    const AsyncValue<CompanyDetails> details = m_scope->watch(companyDetailsProvider);
    const CompanyDetails *loaded = details.valueOrNull();
    // An old error does not count while a new read is under way: the code falls through to the
    // form, or to the skeleton if no form was built yet.
    if (details.hasError() && !details.isLoading()) {
        if (m_failure) {
            m_pages->removeWidget(m_failure);
            m_failure->deleteLater();
        }
        m_failure = pageOf(new ErrorView(*m_l10n, details.error(), [this] { refresh(); }));
        m_pages->addWidget(m_failure);
        m_pages->setCurrentWidget(m_failure);
        return;
    }
    if (loaded && !m_form) {
        m_form = new CompanyDetailsForm(m_container, m_l10n, *loaded, *loaded);
        m_formPage = pageOf(m_form);
        m_pages->addWidget(m_formPage);
    }
    // During a reload the value can still be the previous one, so the form gets the record once
    // the read has ended.
    if (loaded && m_form && !details.isLoading())
        m_form->setLoaded(*loaded);
    m_pages->setCurrentWidget(m_form ? m_formPage.data() : m_loading);
}

void CompanyDetailsScreen::buildScreen()
{
    const AppLocalizations &l10n = *m_l10n;
    AppScreen::Content content;
    content.title = l10n.companyDetailsTitle();
    content.subtitle = l10n.companyDetailsSubtitle();
    auto *reload = new IconButton(glyph::refresh, l10n.companyDetailsRefresh());
    reload->setObjectName(QStringLiteral("companyDetailsRefresh"));
    connect(reload, &IconButton::clicked, this, &CompanyDetailsScreen::refresh);
    content.actions = {reload};

    // A form already shown is built again in the new language with what was typed.
    if (m_form)
        m_form = new CompanyDetailsForm(m_container, m_l10n, m_form->loaded(), m_form->typedTexts(),
                                        m_form->errorText());
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("companyDetailsPages"));
    // The pages scroll within the screen's whole height.
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *skeleton = new ListSkeleton(5, 88);
    skeleton->setObjectName(QStringLiteral("companyDetailsLoading"));
    m_loading = pageOf(skeleton);
    m_pages->addWidget(m_loading);
    // The old error page belongs to the stack being replaced; forgetting it keeps render() from
    // removing it from the new one.
    m_failure = nullptr;
    // render() makes a form page just when there is no form, so a form carried over gets its page
    // here.
    if (m_form) {
        m_formPage = pageOf(m_form);
        m_pages->addWidget(m_formPage);
    }
    content.body = m_pages;
    m_host.show(std::move(content));
}

void CompanyDetailsScreen::refresh()
{
    m_container.invalidate(companyDetailsProvider);
}

} // namespace tavrik
