#include "features/deals/presentation/deal_detail_screen.h"

#include "core/contact/contact_actions.h"
#include "core/crm/stage_chip.h"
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
#include "features/deals/application/deal_providers.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/data/deal_repository.h"
#include "features/deals/presentation/deal_icons.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int skeletonRows = 4;
constexpr int skeletonRowHeight = 88;

} // namespace

DealDetailScreen::DealDetailScreen(Container &container, QString id, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_id(std::move(id))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("dealDetailScreen"));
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

void DealDetailScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_catalog = catalogOrEmpty(m_scope->watch(dealStatusCatalogProvider));
    const AsyncValue<Deal> state = m_scope->watch(dealDetailProvider(m_id));
    m_scaffold->setState<Deal>(state, [this](const Deal &deal) { return content(deal); });
}

QWidget *DealDetailScreen::content(const Deal &deal)
{
    const AppLocalizations &l10n = *m_l10n;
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
    column->addWidget(contactButtons(deal));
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

QWidget *DealDetailScreen::contactButtons(const Deal &deal) const
{
    // A button without a value stays on screen, disabled; what the launch returns is not used.
    std::function<void()> call;
    std::function<void()> whatsApp;
    std::function<void()> email;
    if (const std::optional<QString> number = deal.mobileNo) {
        call = [number] { ContactActions::call(number); };
        whatsApp = [number] { ContactActions::whatsApp(number); };
    }
    if (const std::optional<QString> address = deal.email)
        email = [address] { ContactActions::email(address); };
    auto *callButton = new ContactAction(dealIcons::phone, m_l10n->leadsCall(), std::move(call));
    callButton->setObjectName(QStringLiteral("dealCall"));
    auto *whatsAppButton =
        new ContactAction(dealIcons::whatsApp, m_l10n->leadsWhatsApp(), std::move(whatsApp));
    whatsAppButton->setObjectName(QStringLiteral("dealWhatsApp"));
    auto *emailButton = new ContactAction(dealIcons::email, m_l10n->leadsEmail(), std::move(email));
    emailButton->setObjectName(QStringLiteral("dealEmail"));
    return new DetailActions({callButton, whatsAppButton, emailButton});
}

QCoro::Task<> DealDetailScreen::refresh()
{
    Container &container = m_container;
    const QString id = m_id;
    container.invalidate(dealDetailProvider(id));
    try {
        auto reading = container.future(dealDetailProvider(id));
        co_await std::move(reading);
    } catch (...) {
        // The page shows the failure through the provider's state.
    }
}

QCoro::Task<> DealDetailScreen::changeStage(Deal deal)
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
        deal.status.isEmpty() ? std::nullopt : std::optional(deal.status);
    auto sheet = showFilterSheet<QString>(this, *l10n, l10n->leadsStage(), options, current);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    if (!self || !choice || !choice->value || *choice->value == deal.status)
        co_return;

    const DealRepository repository = container.read(dealRepositoryProvider);
    try {
        auto update = repository.updateStatus(deal.name, *choice->value);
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
