/*
 * Builds the page of one deal from two watched values, the stage catalogue and the deal, and lets
 * the stage be changed in place. A chosen stage goes through saveStage(), which writes it and has
 * the providers read again; the page then shows what those reads bring, not the choice itself.
 * Each build makes the whole body anew, so nothing in it may be relied on to outlast the next one.
 */
#include "features/deals/presentation/deal_detail_screen.h"

#include "core/crm/stage_chip.h"
#include "core/crm/status_catalog_provider.h"
#include "core/design/detail/contact_buttons.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/routes.h"
#include "core/state/settle.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/data/deal_repository.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Saves the stage, then, whatever the answer, reads the deal and the deal list again and ends
// once both have landed. A failure then passes on, to be shown.
QCoro::Task<> saveStage(Container &container, QString id, QString name, QString stage)
{
    // Everything but the container is held by value in this coroutine's frame, so the save does
    // not depend on the page that began it. The container is a reference and must outlive the
    // task.
    const DealRepository repository = container.read(dealRepositoryProvider);
    // Awaited here: the repository lives in this frame while the update runs.
    QCoro::Task<> saving =
        rereadAfter(&container, repository.updateStatus(std::move(name), std::move(stage)),
                    dealDetailProvider(id), dealsControllerProvider);
    co_await std::move(saving);
}

} // namespace

DealDetailScreen::DealDetailScreen(Container &container, QString id, QWidget *parent)
    : StageRecordPage(container, std::move(id), parent)
{
    setObjectName(QStringLiteral("dealDetailScreen"));
    // Called from this constructor's body because a virtual call made while the base is being
    // constructed would not reach this class's overrides.
    start();
}

void DealDetailScreen::render()
{
    // The catalogue goes in before the deal's state, because content() resolves the stage through
    // catalog(). In the other order a body could be built with the labels of the previous
    // catalogue.
    setCatalog(catalogOrEmpty(scope().watch(dealStatusCatalogProvider)));
    const AsyncValue<Deal> state = scope().watch(dealDetailProvider(id()));
    scaffold()->setState<Deal>(state, [this](const Deal &deal) { return content(deal); });
}

QWidget *DealDetailScreen::content(const Deal &deal)
{
    const AppLocalizations &l10n = *this->l10n();
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    // Resolved once and used twice, for the header's chip and for the stage field, so both show
    // the same label.
    const std::optional<StageChip> chip = stageChip(catalog(), deal.status);
    DetailHeader::Content head;
    head.title = deal.organization;
    head.subtitle = deal.name;
    if (chip) {
        head.statusLabel = chip->label;
        head.statusIntent = chip->intent;
    }
    head.heroTag = Routes::heroTag(Routes::deal(deal.name));

    // Without a chip the field has no value, but it is still given a tap action below, so a deal
    // with no stage can be handed one.
    DetailField::Content stage{
        glyph::handshake, l10n.leadsStage(), chip ? std::optional(chip->label) : std::nullopt, {}};
    // The name addresses the document to write, the id selects the detail provider to read again.
    // The lambda is no coroutine itself: its captures are copied into saveStage()'s frame at the
    // call, so the lambda may be destroyed while the save runs.
    stage.onTap = stageTap(deal.status,
                           [&container = container(), id = id(), name = deal.name](QString chosen) {
                               return saveStage(container, id, name, std::move(chosen));
                           });
    std::optional<QString> expectedClose;
    if (deal.expectedClosureDate)
        expectedClose = formats->yearMonthDay(*deal.expectedClosureDate);
    // The test is for presence, not for the number: a probability of 0 is still formatted, while a
    // missing one stays nullopt.
    std::optional<QString> probability;
    if (deal.probability)
        probability = formats->percent(*deal.probability);
    std::optional<QString> value;
    if (deal.dealValue)
        value = formats->money(*deal.dealValue, deal.currency);
    std::optional<QString> updated;
    if (deal.modified)
        updated = formats->yearMonthDayTime(*deal.modified);

    // The column belongs to the body and makes each added widget a child of it, so deleting the
    // body deletes them all. The body is returned without a parent.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailHeader(std::move(head)));
    column->addWidget(contactButtons(l10n, deal.mobileNo, deal.email, QStringLiteral("deal")));
    auto *pipeline = new DetailSection(
        l10n.leadsPipeline(), {std::move(stage),
                               {glyph::checklist, l10n.dealsNextStep(), deal.nextStep, {}},
                               {glyph::accessTime, l10n.dealsExpectedClose(), expectedClose, {}},
                               {glyph::info, l10n.dealsProbability(), probability, {}}});
    // This section is new with every build, so the page has to be pointed at the current one each
    // time.
    showStageChanges(pipeline);
    column->addWidget(pipeline);
    column->addWidget(new DetailSection(
        l10n.dealsCommercial(), {{glyph::requestQuote, l10n.dealsValue(), value, {}},
                                 {glyph::personSearch, l10n.leadsSource(), deal.source, {}},
                                 {glyph::warehouse, l10n.leadsTerritory(), deal.territory, {}}}));
    column->addWidget(new DetailSection(
        l10n.leadsOwnership(), {{glyph::accountCircle, l10n.leadsOwner(), deal.dealOwner, {}},
                                {glyph::personSearch, l10n.dealsConvertedFromLead(), deal.lead, {}},
                                {glyph::refresh, l10n.leadsUpdated(), updated, {}}}));
    return body;
}

QCoro::Task<> DealDetailScreen::refresh()
{
    // Only the deal is read again here; the stage catalogue and the deal list are left as they
    // are.
    return rereadQuietly(container(), dealDetailProvider(id()));
}

} // namespace tavrik
