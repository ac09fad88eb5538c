/*
 * Builds the page of one customer from three watched providers: the customer, its deals and the
 * catalog of deal statuses. render() stores the deals and the catalog in members and hands the
 * customer's state to the scaffold, whose callback, content(), builds the body and calls
 * dealsPart() for the end of it. The customer's state decides whether there is a body, while the
 * state of the deals changes just that last part. refresh() invalidates both reads and waits for
 * them.
 */
#include "features/customers/presentation/customer_detail_screen.h"

#include "core/contact/contact_actions.h"
#include "core/crm/status_catalog_provider.h"
#include "core/design/cards/contact_action.h"
#include "core/design/cards/entity_card.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/detail/detail_actions.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/routes.h"
#include "features/customers/application/customer_providers.h"
#include "features/deals/application/deal_providers.h"
#include "features/deals/presentation/deal_card.h"
#include "l10n/display_formats.h"

#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int dealSpacing = 12;

TextBlock *mutedNote(const QString &text)
{
    auto *note = new TextBlock(text, TextRole::bodyMedium);
    note->setColorRole(TextColor::onSurfaceVariant);
    note->setObjectName(QStringLiteral("customerDealsNote"));
    return note;
}

} // namespace

CustomerDetailScreen::CustomerDetailScreen(Container &container, QString id, QWidget *parent)
    : RecordPage(container, parent)
    , m_id(std::move(id))
{
    setObjectName(QStringLiteral("customerDetailScreen"));
    // Comes after m_id is set, because render() uses it as the key of both customer providers.
    start();
}

void CustomerDetailScreen::render()
{
    // The catalog and the deals are stored before setState(), since content() reads them through
    // dealsPart(); set later, the body would be built from the previous ones.
    m_dealCatalog = catalogOrEmpty(scope().watch(dealStatusCatalogProvider));
    m_deals = scope().watch(customerDealsProvider(m_id));
    const AsyncValue<Customer> state = scope().watch(customerDetailProvider(m_id));
    scaffold()->setState<Customer>(state,
                                   [this](const Customer &customer) { return content(customer); });
}

QWidget *CustomerDetailScreen::content(const Customer &customer) const
{
    const AppLocalizations &l10n = *this->l10n();
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    DetailHeader::Content head;
    head.title = customer.organizationName;
    head.subtitle = customer.industry;
    head.heroTag = Routes::heroTag(Routes::customer(customer.name));

    // Without a website this stays an empty function, and the button is still built and placed.
    // The lambda holds its own copy of the address, so it does not depend on the customer passed
    // in.
    std::function<void()> openWebsite;
    if (const std::optional<QString> website = customer.website)
        openWebsite = [website] { ContactActions::openWebsite(website); };
    auto *websiteButton =
        new ContactAction(glyph::info, l10n.leadsWebsite(), std::move(openWebsite));
    websiteButton->setObjectName(QStringLiteral("customerWebsite"));

    // A revenue of 0 is treated like an absent one and leaves the text empty; 1500, for example,
    // is formatted with the customer's currency.
    std::optional<QString> revenue;
    if (customer.annualRevenue && *customer.annualRevenue != 0)
        revenue = formats->money(*customer.annualRevenue, customer.currency);
    std::optional<QString> updated;
    if (customer.modified)
        updated = formats->yearMonthDayTime(*customer.modified);

    // The layout makes body the parent of each part added below; body itself is returned without a
    // parent.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DetailHeader(std::move(head)));
    column->addWidget(new DetailActions({websiteButton}));
    column->addWidget(new DetailSection(
        l10n.leadsCompany(),
        {{glyph::inventory2, l10n.leadsIndustry(), customer.industry, {}},
         {glyph::warehouse, l10n.leadsTerritory(), customer.territory, {}},
         {glyph::accountCircle, l10n.customersEmployees(), customer.noOfEmployees, {}},
         {glyph::requestQuote, l10n.customersAnnualRevenue(), revenue, {}},
         {glyph::refresh, l10n.leadsUpdated(), updated, {}}}));
    column->addWidget(new SectionLabel(l10n.customersDeals()));
    column->addWidget(dealsPart());
    return body;
}

QWidget *CustomerDetailScreen::dealsPart() const
{
    const AppLocalizations &l10n = *this->l10n();
    const QList<Deal> *deals = m_deals.valueOrNull();
    // Checked before the value, so after a failed reload the note replaces deals still held from
    // an earlier read. While a reload runs this is skipped: deals already held stay as cards, and
    // with none the loading note shows.
    if (m_deals.hasError() && !m_deals.isLoading())
        return mutedNote(l10n.customersDealsFailed());
    if (!deals)
        return mutedNote(l10n.customersDealsLoading());
    if (deals->isEmpty())
        return mutedNote(l10n.dealsEmptyMessage());
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("customerDeals"));
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(dealSpacing);
    // On this page a deal is not tappable: its cards carry neither action nor hero tag.
    for (const Deal &deal : *deals)
        column->addWidget(new EntityCard(DealCard::of(deal, m_dealCatalog).cardContent()));
    return part;
}

QCoro::Task<> CustomerDetailScreen::refresh()
{
    // The container and the id are taken into locals so that nothing after the first co_await goes
    // through this page, which may be closed while the reads run.
    Container &container = this->container();
    const QString id = m_id;
    // Both are invalidated before either is awaited. If reading the customer throws, the wait for
    // the deals is skipped, but they are already marked to be read again.
    container.invalidate(customerDetailProvider(id));
    container.invalidate(customerDealsProvider(id));
    try {
        auto reading = container.future(customerDetailProvider(id));
        co_await std::move(reading);
        auto deals = container.future(customerDealsProvider(id));
        co_await std::move(deals);
    } catch (...) {
        // The page shows the failures through the providers' states.
    }
}

} // namespace tavrik
