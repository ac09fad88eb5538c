#include "features/leads/presentation/lead_detail_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/detail/contact_buttons.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/stage_sheet.h"
#include "core/design/overlays/app_feedback.h"
#include "core/navigation/routes.h"
#include "features/leads/application/lead_providers.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/presentation/lead_chip.h"
#include "features/leads/presentation/lead_icons.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

LeadDetailScreen::LeadDetailScreen(Container &container, QString id, QWidget *parent)
    : RecordPage(container, parent)
    , m_id(std::move(id))
{
    setObjectName(QStringLiteral("leadDetailScreen"));
    start();
}

void LeadDetailScreen::render()
{
    m_catalog = catalogOrEmpty(scope().watch(leadStatusCatalogProvider));
    const AsyncValue<Lead> state = scope().watch(leadDetailProvider(m_id));
    scaffold()->setState<Lead>(state, [this](const Lead &lead) { return content(lead); });
}

QWidget *LeadDetailScreen::content(const Lead &lead)
{
    const AppLocalizations &l10n = *this->l10n();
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
    column->addWidget(contactButtons(l10n, lead.mobileNo, lead.email, QStringLiteral("lead")));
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

QCoro::Task<> LeadDetailScreen::refresh()
{
    return rereadQuietly(container(), leadDetailProvider(m_id));
}

QCoro::Task<> LeadDetailScreen::changeStage(Lead lead)
{
    QPointer self(this);
    Container &container = this->container();
    const QString id = m_id;
    // The catalogue as it is now.
    auto sheet = pickStage(this, l10n(), m_catalog, lead.status);
    const std::optional<QString> stage = co_await std::move(sheet);
    if (!self || !stage)
        co_return;

    const LeadRepository repository = container.read(leadRepositoryProvider);
    try {
        auto update = repository.updateStatus(lead.name, *stage);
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
