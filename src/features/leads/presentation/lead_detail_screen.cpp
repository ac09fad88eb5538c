#include "features/leads/presentation/lead_detail_screen.h"

#include "core/contact/contact_actions.h"
#include "core/crm/status_catalog_provider.h"
#include "core/design/cards/contact_action.h"
#include "core/design/detail/detail_actions.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/states/error_view.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/leads/application/lead_providers.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/presentation/lead_chip.h"
#include "features/leads/presentation/lead_icons.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int skeletonRows = 4;
constexpr int skeletonRowHeight = 88;

} // namespace

LeadDetailScreen::LeadDetailScreen(Container &container, QString id, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_id(std::move(id))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("leadDetailScreen"));
    DetailScaffold::StateViews views;
    views.loading = [] { return new ListSkeleton(skeletonRows, skeletonRowHeight); };
    views.error = [this](std::exception_ptr error, std::function<void()> retry) {
        return new ErrorView(*m_l10n, error, std::move(retry));
    };
    m_scaffold = new DetailScaffold(std::move(views), [this] { return refresh(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    m_scope->render();
}

void LeadDetailScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_catalog = catalogOrEmpty(m_scope->watch(leadStatusCatalogProvider));
    const AsyncValue<Lead> state = m_scope->watch(leadDetailProvider(m_id));
    m_scaffold->setState<Lead>(state, [this](const Lead &lead) { return content(lead); });
}

QWidget *LeadDetailScreen::content(const Lead &lead)
{
    const AppLocalizations &l10n = *m_l10n;
    const std::optional<LeadChip> chip = leadChip(lead, m_catalog, l10n);
    DetailHeader::Content head;
    head.title = lead.displayName();
    head.subtitle = lead.jobTitle.value_or(lead.name);
    if (chip) {
        head.statusLabel = chip->label;
        head.statusIntent = chip->intent;
    }
    head.heroTag = Routes::heroTag(Routes::lead(lead.name));

    const QString stageName = m_catalog.resolve(lead.status).name;
    DetailField::Content stage{leadIcons::stage,
                               l10n.leadsStage(),
                               stageName.isEmpty() ? std::nullopt : std::optional(stageName),
                               {}};
    if (!lead.converted) {
        stage.onTap = [this, lead] { runUnawaited([this, lead] { return changeStage(lead); }); };
    }
    std::optional<QString> updated;
    if (lead.modified)
        updated = lookupDisplayFormats(l10n.localeName())->yearMonthDayTime(*lead.modified);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailHeader(std::move(head)));
    column->addWidget(contactButtons(lead));
    column->addWidget(new DetailSection(
        l10n.leadsPipeline(),
        {std::move(stage), {leadIcons::source, l10n.leadsSource(), lead.source, {}}}));
    column->addWidget(
        new DetailSection(l10n.leadsCompany(),
                          {{leadIcons::organization, l10n.leadsCustomers(), lead.organization, {}},
                           {leadIcons::industry, l10n.leadsIndustry(), lead.industry, {}},
                           {leadIcons::territory, l10n.leadsTerritory(), lead.territory, {}},
                           {leadIcons::website, l10n.leadsWebsite(), lead.website, {}}}));
    column->addWidget(new DetailSection(l10n.leadsOwnership(),
                                        {{leadIcons::owner, l10n.leadsOwner(), lead.leadOwner, {}},
                                         {leadIcons::updated, l10n.leadsUpdated(), updated, {}}}));
    return body;
}

QWidget *LeadDetailScreen::contactButtons(const Lead &lead) const
{
    // A button without a value stays on screen, disabled; what the launch returns is not used.
    std::function<void()> call;
    std::function<void()> whatsApp;
    std::function<void()> email;
    if (const std::optional<QString> number = lead.mobileNo) {
        call = [number] { ContactActions::call(number); };
        whatsApp = [number] { ContactActions::whatsApp(number); };
    }
    if (const std::optional<QString> address = lead.email)
        email = [address] { ContactActions::email(address); };
    auto *callButton = new ContactAction(leadIcons::phone, m_l10n->leadsCall(), std::move(call));
    callButton->setObjectName(QStringLiteral("leadCall"));
    auto *whatsAppButton =
        new ContactAction(leadIcons::whatsApp, m_l10n->leadsWhatsApp(), std::move(whatsApp));
    whatsAppButton->setObjectName(QStringLiteral("leadWhatsApp"));
    auto *emailButton = new ContactAction(leadIcons::email, m_l10n->leadsEmail(), std::move(email));
    emailButton->setObjectName(QStringLiteral("leadEmail"));
    return new DetailActions({callButton, whatsAppButton, emailButton});
}

QCoro::Task<> LeadDetailScreen::refresh()
{
    Container &container = m_container;
    const QString id = m_id;
    container.invalidate(leadDetailProvider(id));
    try {
        auto reading = container.future(leadDetailProvider(id));
        co_await std::move(reading);
    } catch (...) {
        // The page shows the failure through the provider's state.
    }
}

QCoro::Task<> LeadDetailScreen::changeStage(Lead lead)
{
    QPointer self(this);
    Container &container = m_container;
    const QString id = m_id;
    const auto l10n = m_l10n;
    // The catalogue as it is now: the sheet offers only "All" while it is not loaded.
    QList<FilterOption<QString>> options;
    for (const CrmStatus &status : m_catalog.statuses())
        options.append({status.name, status.name});
    const std::optional<QString> current =
        lead.status.isEmpty() ? std::nullopt : std::optional(lead.status);
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->leadsStage(), options, current);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    if (!self || !choice || !choice->value || *choice->value == lead.status)
        co_return;

    const LeadRepository repository = container.read(leadRepositoryProvider);
    try {
        auto update = repository.updateStatus(lead.name, *choice->value);
        co_await std::move(update);
    } catch (const std::exception &) {
        if (self)
            AppFeedback::showFailure(self, std::current_exception());
        co_return;
    }
    // The lead changed on the server whether or not this page is still open.
    container.invalidate(leadDetailProvider(id));
    container.invalidate(leadsControllerProvider);
}

} // namespace tavrik
