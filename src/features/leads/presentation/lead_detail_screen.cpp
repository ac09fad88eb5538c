/*
 * Builds the page of one lead and saves a stage chosen on it. Rendering watches the stage
 * catalogue and the lead, then hands the scaffold a callback that builds a new body from the lead.
 * A tap on the stage field leads to saveStage, which updates the server and has the lead and the
 * list read again. The page changes through the providers it watches; nothing here edits its
 * widgets in place.
 */
#include "features/leads/presentation/lead_detail_screen.h"

#include "core/crm/status_catalog_provider.h"
#include "core/design/detail/contact_buttons.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/routes.h"
#include "core/state/settle.h"
#include "features/leads/application/lead_providers.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/presentation/lead_chip.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Saves the stage, then, whatever the answer, reads the lead and the lead list again and ends
// once both have landed. A failure then passes on, to be shown.
QCoro::Task<> saveStage(Container &container, QString id, QString name, QString stage)
{
    // The update goes to the loaded document's name, the second read to the provider of the id the
    // page was opened with. The name can be moved away, but the id is still needed below.
    const LeadRepository repository = container.read(leadRepositoryProvider);
    // Awaited here: the repository lives in this frame while the update runs.
    QCoro::Task<> saving =
        rereadAfter(&container, repository.updateStatus(std::move(name), std::move(stage)),
                    leadDetailProvider(id), leadsControllerProvider);
    co_await std::move(saving);
}

} // namespace

LeadDetailScreen::LeadDetailScreen(Container &container, QString id, QWidget *parent)
    : StageRecordPage(container, std::move(id), parent)
{
    setObjectName(QStringLiteral("leadDetailScreen"));
    // Called here and not left to the base constructor, because virtual calls made during that one
    // would not reach this class's overrides.
    start();
}

void LeadDetailScreen::render()
{
    // Set before the state, because content() reads the catalogue for the chip and the stage name.
    setCatalog(catalogOrEmpty(scope().watch(leadStatusCatalogProvider)));
    const AsyncValue<Lead> state = scope().watch(leadDetailProvider(id()));
    scaffold()->setState<Lead>(state, [this](const Lead &lead) { return content(lead); });
}

QWidget *LeadDetailScreen::content(const Lead &lead)
{
    const AppLocalizations &l10n = *this->l10n();
    const std::optional<LeadChip> chip = leadChip(lead, catalog(), l10n);
    DetailHeader::Content head;
    head.title = lead.displayName();
    head.subtitle = lead.jobTitle.value_or(lead.name);
    if (chip) {
        head.statusLabel = chip->label;
        head.statusIntent = chip->intent;
    }
    head.heroTag = Routes::heroTag(Routes::lead(lead.name));

    // A stage that resolves to an empty name is passed on as no value, not as an empty text.
    const QString stageName = catalog().resolve(lead.status).name;
    DetailField::Content stage{glyph::personSearch,
                               l10n.leadsStage(),
                               stageName.isEmpty() ? std::nullopt : std::optional(stageName),
                               {}};
    // A converted lead gets no tap handler, so its stage is shown but cannot be changed here.
    if (!lead.converted) {
        // The handler can run long after this call, when the lead reference may be gone, so it
        // keeps copies of the id and name. The container is held by reference and must outlive it.
        stage.onTap = stageTap(
            lead.status, [&container = container(), id = id(), name = lead.name](QString chosen) {
                return saveStage(container, id, name, std::move(chosen));
            });
    }
    std::optional<QString> updated;
    if (lead.modified)
        updated = lookupDisplayFormats(l10n.localeName())->yearMonthDayTime(*lead.modified);

    // Created without a parent and returned to the caller. The widgets added to its layout become
    // its children and are deleted with it.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailHeader(std::move(head)));
    column->addWidget(contactButtons(l10n, lead.mobileNo, lead.email, QStringLiteral("lead")));
    auto *pipeline = new DetailSection(
        l10n.leadsPipeline(),
        {std::move(stage), {glyph::questionAnswer, l10n.leadsSource(), lead.source, {}}});
    showStageChanges(pipeline);
    column->addWidget(pipeline);
    column->addWidget(new DetailSection(
        l10n.leadsCompany(), {{glyph::apartment, l10n.leadsCustomers(), lead.organization, {}},
                              {glyph::inventory2, l10n.leadsIndustry(), lead.industry, {}},
                              {glyph::warehouse, l10n.leadsTerritory(), lead.territory, {}},
                              {glyph::info, l10n.leadsWebsite(), lead.website, {}}}));
    column->addWidget(new DetailSection(
        l10n.leadsOwnership(), {{glyph::accountCircle, l10n.leadsOwner(), lead.leadOwner, {}},
                                {glyph::refresh, l10n.leadsUpdated(), updated, {}}}));
    return body;
}

QCoro::Task<> LeadDetailScreen::refresh()
{
    // Reads only this lead again; unlike a stage change, it leaves the lead list alone.
    return rereadQuietly(container(), leadDetailProvider(id()));
}

} // namespace tavrik
