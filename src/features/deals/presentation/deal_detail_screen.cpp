#include "features/deals/presentation/deal_detail_screen.h"

#include "core/crm/stage_chip.h"
#include "core/crm/status_catalog_provider.h"
#include "core/design/detail/contact_buttons.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/stage_sheet.h"
#include "core/design/overlays/app_feedback.h"
#include "core/navigation/routes.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/data/deal_repository.h"
#include "features/deals/presentation/deal_icons.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

DealDetailScreen::DealDetailScreen(Container &container, QString id, QWidget *parent)
    : RecordPage(container, parent)
    , m_id(std::move(id))
{
    setObjectName(QStringLiteral("dealDetailScreen"));
    start();
}

void DealDetailScreen::render()
{
    m_catalog = catalogOrEmpty(scope().watch(dealStatusCatalogProvider));
    const AsyncValue<Deal> state = scope().watch(dealDetailProvider(m_id));
    scaffold()->setState<Deal>(state, [this](const Deal &deal) { return content(deal); });
}

QWidget *DealDetailScreen::content(const Deal &deal)
{
    const AppLocalizations &l10n = *this->l10n();
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    const std::optional<StageChip> chip = stageChip(m_catalog, deal.status);
    DetailHeader::Content head;
    head.title = deal.organization;
    head.subtitle = deal.name;
    if (chip) {
        head.statusLabel = chip->label;
        head.statusIntent = chip->intent;
    }
    head.heroTag = Routes::heroTag(Routes::deal(deal.name));

    DetailField::Content stage{
        dealIcons::stage, l10n.leadsStage(), chip ? std::optional(chip->label) : std::nullopt, {}};
    stage.onTap = [this, deal] { runUnawaited([this, deal] { return changeStage(deal); }); };
    std::optional<QString> expectedClose;
    if (deal.expectedClosureDate)
        expectedClose = formats->yearMonthDay(*deal.expectedClosureDate);
    std::optional<QString> probability;
    if (deal.probability)
        probability = formats->percent(*deal.probability);
    std::optional<QString> value;
    if (deal.dealValue)
        value = formats->money(*deal.dealValue, deal.currency);
    std::optional<QString> updated;
    if (deal.modified)
        updated = formats->yearMonthDayTime(*deal.modified);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailHeader(std::move(head)));
    column->addWidget(contactButtons(l10n, deal.mobileNo, deal.email, QStringLiteral("deal")));
    column->addWidget(
        new DetailSection(l10n.leadsPipeline(),
                          {std::move(stage),
                           {dealIcons::nextStep, l10n.dealsNextStep(), deal.nextStep, {}},
                           {dealIcons::expectedClose, l10n.dealsExpectedClose(), expectedClose, {}},
                           {dealIcons::probability, l10n.dealsProbability(), probability, {}}}));
    column->addWidget(
        new DetailSection(l10n.dealsCommercial(),
                          {{dealIcons::value, l10n.dealsValue(), value, {}},
                           {dealIcons::source, l10n.leadsSource(), deal.source, {}},
                           {dealIcons::territory, l10n.leadsTerritory(), deal.territory, {}}}));
    column->addWidget(new DetailSection(
        l10n.leadsOwnership(), {{dealIcons::owner, l10n.leadsOwner(), deal.dealOwner, {}},
                                {dealIcons::lead, l10n.dealsConvertedFromLead(), deal.lead, {}},
                                {dealIcons::updated, l10n.leadsUpdated(), updated, {}}}));
    return body;
}

QCoro::Task<> DealDetailScreen::refresh()
{
    return rereadQuietly(container(), dealDetailProvider(m_id));
}

QCoro::Task<> DealDetailScreen::changeStage(Deal deal)
{
    QPointer self(this);
    Container &container = this->container();
    const QString id = m_id;
    // The catalogue as it is now.
    auto sheet = pickStage(this, l10n(), m_catalog, deal.status);
    const std::optional<QString> stage = co_await std::move(sheet);
    if (!self || !stage)
        co_return;

    const DealRepository repository = container.read(dealRepositoryProvider);
    try {
        auto update = repository.updateStatus(deal.name, *stage);
        co_await std::move(update);
    } catch (const std::exception &) {
        if (self)
            AppFeedback::showFailure(self, std::current_exception());
        co_return;
    }
    // The deal changed on the server whether or not this page is still open.
    container.invalidate(dealDetailProvider(id));
    container.invalidate(dealsControllerProvider);
}

} // namespace tavrik
