/*
 * Draws one stock item's detail and the screen around it. The view watches the language and the
 * item's provider; each change runs render(), which shows progress, an error or the page. The
 * first reading builds the page through body(), and later ones swap only the header and the
 * balances, leaving the action buttons untouched. A change of language builds the whole page
 * again, since the button labels change too. The screen owns the title bar and the refresh
 * triggers, and puts the same view into each rebuild of itself.
 */
#include "features/warehouse/presentation/stock_detail_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/watch_scope.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/create_purchase_order_button.h"
#include "features/warehouse/presentation/glyph.h"
#include "features/warehouse/presentation/outline_divider.h"
#include "features/warehouse/presentation/receive_delivery_button.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Without an intent the plain text colour is used. The colour is resolved at the time of the call
// and stays in the widget, which is why a theme change has to draw the blocks again.
QColor intentColor(std::optional<StatusIntent> intent)
{
    const AppTheme &theme = ThemeHost::current();
    return intent ? theme.statusColors().forIntent(*intent) : theme.colors().onSurface;
}

// A total of the header: the label small and muted, the value large, bold, in its intent's colour.
QWidget *summaryMetric(const QString &label, const QString &value,
                       std::optional<StatusIntent> intent, const QString &name)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *caption = new TextBlock(label, TextRole::bodySmall);
    caption->setColorRole(TextColor::onSurfaceVariant);
    caption->setMaxLines(1);
    auto *figure = new TextBlock(value, TextRole::titleLarge);
    figure->setObjectName(name);
    figure->setWeight(700);
    figure->setColor(intentColor(intent));
    column->addWidget(caption);
    column->addWidget(figure);
    return cell;
}

// A quantity of a warehouse card: the label small in the outline colour, the value in body size,
// danger and semi-bold for a deficit, else muted and medium.
QWidget *detailMetric(const QString &label, const QString &value, bool danger)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *caption = new TextBlock(label, TextRole::labelSmall);
    caption->setColorRole(TextColor::outline);
    caption->setMaxLines(1);
    auto *figure = new TextBlock(value, TextRole::bodyMedium);
    if (danger) {
        figure->setColor(intentColor(StatusIntent::danger));
        figure->setWeight(600);
    } else {
        figure->setColorRole(TextColor::onSurfaceVariant);
        figure->setWeight(500);
    }
    column->addWidget(caption);
    column->addWidget(figure);
    return cell;
}

// Equal stretch factors share the width evenly, so the columns line up from one card to the next.
// The returned layout has no parent yet: the caller must add it to another layout, which then owns
// it and places the three cells.
QHBoxLayout *threeCells(QWidget *a, QWidget *b, QWidget *c)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    row->addWidget(c, 1);
    return row;
}

// Builds a new card from the detail alone and keeps no state, so it can be called for the first
// page and again for each swap in place.
QWidget *header(const StockItemDetail &detail, const AppLocalizations &l10n,
                const DisplayFormats &formats)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = new TextBlock(detail.itemName, TextRole::titleMedium);
    name->setObjectName(QStringLiteral("stockItemName"));
    name->setMaxLines(2);
    auto *code = new TextBlock(detail.itemCode, TextRole::bodySmall);
    code->setColorRole(TextColor::onSurfaceVariant);
    names->addWidget(name);
    names->addWidget(code);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    // The names take all the spare width, which pushes the unit chip to the far edge; the chip is
    // left out when the item has no unit.
    top->addLayout(names, 1);
    if (detail.stockUom) {
        auto *unit = new StatusChip(*detail.stockUom, StatusIntent::neutral);
        unit->setObjectName(QStringLiteral("stockUnitChip"));
        top->addWidget(unit, 0, Qt::AlignTop);
    }
    column->addLayout(top);

    if (detail.hasDeficit()) {
        const QColor danger = intentColor(StatusIntent::danger);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("stockDeficitRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *icon = new AppIcon(glyph::warehouse, 20);
        icon->setColor(danger);
        auto *text = new TextBlock(l10n.warehouseStockDeficit(), TextRole::bodyMedium);
        text->setColor(danger);
        text->setWeight(600);
        line->addWidget(icon);
        line->addWidget(text, 1);
        column->addWidget(row);
    }

    column->addWidget(outlineDivider());
    auto *caption = new TextBlock(l10n.warehouseTotalAcrossWarehouses(), TextRole::bodySmall);
    caption->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(caption);
    // Read once so that the figure and its colour come from the same value. Zero counts as
    // success: only a total below zero is drawn in danger.
    const double projected = detail.totalProjectedQty();
    column->addLayout(threeCells(
        summaryMetric(l10n.warehouseActualStock(), formats.decimal(detail.totalActualQty()),
                      std::nullopt, QStringLiteral("stockTotalActual")),
        summaryMetric(l10n.warehouseReserved(), formats.decimal(detail.totalReservedQty()),
                      std::nullopt, QStringLiteral("stockTotalReserved")),
        summaryMetric(l10n.warehouseProjected(), formats.decimal(projected),
                      projected >= 0 ? StatusIntent::success : StatusIntent::danger,
                      QStringLiteral("stockTotalProjected"))));
    return new AppCard(content);
}

// Draws one warehouse's balance. The unit belongs to the item and not to the position, so it is
// passed in separately.
QWidget *balanceCard(const StockPosition &position, const std::optional<QString> &unit,
                     const AppLocalizations &l10n, const DisplayFormats &formats)
{
    // Strictly below zero, so a projected quantity of exactly 0 is no deficit. The flag drives the
    // icon's colour, the chip and the look of the projected figure together.
    const bool deficit = position.projectedQty < 0;
    // Appends the unit when there is one: 12 with "kg" reads "12 kg", and without a unit just
    // "12". It captures by reference and is used only inside this function.
    const auto quantity = [&](double value) {
        return unit ? formats.decimal(value) + QLatin1Char(' ') + *unit : formats.decimal(value);
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *icon = new AppIcon(glyph::warehouse, 20);
    icon->setColor(deficit ? intentColor(StatusIntent::danger)
                           : ThemeHost::current().colors().primary);
    auto *name = new TextBlock(position.warehouse, TextRole::titleSmall);
    name->setMaxLines(1);
    top->addWidget(icon, 0, Qt::AlignVCenter);
    top->addWidget(name, 1, Qt::AlignVCenter);
    if (deficit) {
        auto *chip = new StatusChip(l10n.warehouseStockDeficit(), StatusIntent::danger, true);
        chip->setObjectName(QStringLiteral("stockDeficitChip"));
        top->addWidget(chip, 0, Qt::AlignVCenter);
    }
    column->addLayout(top);
    column->addLayout(threeCells(
        detailMetric(l10n.warehouseActualStock(), quantity(position.actualQty), false),
        detailMetric(l10n.warehouseReserved(), quantity(position.reservedQty), false),
        detailMetric(l10n.warehouseProjected(), quantity(position.projectedQty), deficit)));
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("stockBalanceCard"));
    return card;
}

// The warehouse cards in the server's order, each followed by a gap.
QWidget *balances(const StockItemDetail &detail, const AppLocalizations &l10n,
                  const DisplayFormats &formats)
{
    QWidget *cards = RecordView::column(0);
    // The cast is unchecked and relies on RecordView::column() giving its widget a QVBoxLayout;
    // addSpacing() below needs that type.
    auto *layout = static_cast<QVBoxLayout *>(cards->layout());
    for (const StockPosition &position : detail.positions) {
        layout->addWidget(balanceCard(position, detail.stockUom, l10n, formats));
        layout->addSpacing(8);
    }
    return cards;
}

// The box fills the view while the alignment keeps the ring at its own size in the middle.
QWidget *progressBox()
{
    auto *box = new QWidget;
    auto *centre = new QVBoxLayout(box);
    centre->addWidget(new CircularProgress(32, 3), 0, Qt::AlignCenter);
    return box;
}

} // namespace

StockDetailView::StockDetailView(Container &container, QString itemCode, QWidget *parent,
                                 bool refreshKey)
    : RecordView(container, ReplacedView::hidden, parent)
    , m_itemCode(std::move(itemCode))
    , m_receiving(new WriteRun(this))
    , m_ordering(new WriteRun(this))
{
    setObjectName(QStringLiteral("stockDetailView"));
    if (refreshKey)
        refreshOnF5([this] { refresh(); });
    // The header and the cards hold the theme's colours: drawn again in place.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // m_shown is empty until a page has been built, and until then no block holds colours to
        // renew. The language and the formats are kept from the last render(), so nothing is read
        // again for a theme change.
        if (m_shown)
            showsInPlace(*m_shown);
    });
    // Comes last, once the members that render() uses are set, and here and not in the base
    // constructor, where the virtual call would not reach this class.
    start();
}

// Only invalidates the provider. The new reading comes back through render(), which watches the
// same provider.
void StockDetailView::refresh()
{
    container().invalidate(stockItemDetailProvider(m_itemCode));
}

// Chooses between keeping what is shown, progress, an error, a swap in place and a full build, in
// that order. The order matters: each later branch relies on the earlier ones having taken their
// states.
void StockDetailView::render()
{
    const std::shared_ptr<const AppLocalizations> l10n = scope().watch(appLocalizationsProvider);
    // Compares the shared objects and not their contents. On the first pass m_l10n is still null,
    // so the language counts as new and the page is built in full.
    const bool sameLanguage = l10n == m_l10n;
    m_l10n = l10n;
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const AsyncValue<StockItemDetail> state = scope().watch(stockItemDetailProvider(m_itemCode));
    // Both providers have been watched by now, so returning early skips only the drawing. In a new
    // language the body cannot be kept, because its texts are in the old one.
    if (sameLanguage && keepsBody(state))
        return;
    if (state.isLoading() && !state.isRefreshing()) {
        display(progressBox());
    } else if (state.hasError() && !keepsValue(state)) {
        // Reached only when no earlier value is kept. A failure with a kept value goes on to the
        // last branch and draws that value.
        display(new ErrorView(*m_l10n, state.error(), [this] { refresh(); }));
    } else if (!(sameLanguage && showsInPlace(*state.valueOrNull()))) {
        // The swap in place is tried first and only in the same language, since it leaves the
        // buttons and section label as they are. When it finds no page to draw in, the full body
        // is built. The dereference relies on the two branches above having taken the states
        // without a value.
        displayBody(verticalScroll(body(*state.valueOrNull())));
    }
}

bool StockDetailView::showsInPlace(const StockItemDetail &detail)
{
    // Two cases are told apart here. The guarded pointer is null once the page has been deleted;
    // the ancestor test also turns down a page that still exists but is no longer inside the view
    // on display, for example after an error took its place.
    QWidget *current = currentView();
    if (!m_page || !current || !current->isAncestorOf(m_page))
        return false;
    replaceInPage(m_header, header(detail, *m_l10n, *m_formats));
    replaceInPage(m_balances, balances(detail, *m_l10n, *m_formats));
    // On a theme change detail refers to *m_shown itself, so this assigns the value to itself.
    // Resetting m_shown earlier in this method would destroy the detail being drawn.
    m_shown = detail;
    return true;
}

// Puts the replacement into the old block's slot, so the page's order and gaps stay.
// QLayout::replaceWidget() hands back the old layout item, which the caller owns, hence the
// delete; the old widget itself is not deleted by that call and is retired separately.
void StockDetailView::replaceInPage(QPointer<QWidget> &shown, QWidget *replacement)
{
    // Neither holds a control: nothing of the focus goes with them.
    delete m_page->layout()->replaceWidget(shown, replacement);
    // Must come before the next line, while shown still points at the old block.
    retireWidget(shown);
    shown = replacement;
}

// Builds the whole page and records it with its two replaceable blocks for showsInPlace(). It
// reads m_l10n and m_formats, so render() has to set both first.
QWidget *StockDetailView::body(const StockItemDetail &detail)
{
    auto *page = new QWidget;
    m_page = page;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    // No general spacing: the gaps between the blocks are added one by one, and the balance cards
    // bring their own.
    column->setSpacing(0);
    m_header = header(detail, *m_l10n, *m_formats);
    column->addWidget(m_header);
    column->addSpacing(16);

    // The completion of both dialogs: this item's detail again, on the container directly,
    // since the view may be gone by the time a dialog finishes; their runs end once it landed.
    Container *container = &this->container();
    // A copy of the code and a plain container pointer are captured in place of this, so the
    // completion does not touch the view. The container has to outlive the dialogs.
    const QString code = m_itemCode;
    const CompletionAction reload = [container, code]() -> QCoro::Task<> {
        container->invalidate(stockItemDetailProvider(code));
        // Invalidating comes first, so that what is awaited is the new reading and not the one
        // already held. No capture is used after the co_await; captures live in the closure and
        // not in the coroutine frame, so reading one after a suspension would need the closure to
        // still exist.
        QCoro::Task<> settling = settleReads(*container, stockItemDetailProvider(code));
        co_await std::move(settling);
    };
    auto *actions = new QWidget;
    auto *wrap = new WrapLayout(8, 8, actions);
    wrap->setContentsMargins(0, 0, 0, 0);
    // The runs belong to the view and not to the buttons, so a button made by a later rebuild gets
    // the same run as the one before it.
    wrap->addWidget(new ReceiveDeliveryButton(*container, *m_l10n, reload, m_receiving));
    // No request is chosen for the user: the dialog offers the first one listed.
    wrap->addWidget(
        new CreatePurchaseOrderButton(*container, *m_l10n, std::nullopt, reload, m_ordering));
    column->addWidget(actions);
    column->addSpacing(16);
    column->addWidget(new SectionLabel(m_l10n->warehouseBalances()));
    m_balances = balances(detail, *m_l10n, *m_formats);
    column->addWidget(m_balances);
    // Takes up the height left over, so that a short list of cards stays at the top and is not
    // spread out.
    column->addStretch();
    // Set together with the block pointers above, so that m_shown matches what the page shows.
    m_shown = detail;
    return page;
}

// Creates the scope first but renders last: render() connects the refresh button to m_view and
// installs it as the body, so the view must exist by then.
StockDetailScreen::StockDetailScreen(Container &container, QString itemCode, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_itemCode(std::move(itemCode))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("stockDetailScreen"));
    // The view's own F5 is switched off because the screen adds one below. Qt treats two active
    // shortcuts on the same key as ambiguous and would not emit activated() for them. The view has
    // no parent yet; it goes into the screen as the body in render().
    m_view = new StockDetailView(m_container, m_itemCode, nullptr, false);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The key works only while the focus is in this screen or one of its children.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, m_view, &StockDetailView::refresh);
    m_scope->render();
}

// Runs when the language or the item's reading changes. Only the language leads to a rebuild; a
// new reading just updates the subtitle.
void StockDetailScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<StockItemDetail> detail = m_scope->watch(stockItemDetailProvider(m_itemCode));
    // The name last read stays while the item is read again and when that reading fails.
    std::optional<QString> subtitle;
    if (const StockItemDetail *item = detail.valueOrNull())
        subtitle = item->itemName;
    // On the first pass m_l10n is null, so the screen gets built below before this branch can ask
    // the host for it.
    if (l10n == m_l10n) {
        // Built again, the screen would take the view, and the focus in it, out of the window.
        m_host.screen()->setSubtitle(subtitle);
        return;
    }
    // Remembered for the comparison above, so later readings in this language take the short way.
    m_l10n = l10n;
    AppScreen::Content content;
    content.title = m_itemCode;
    content.subtitle = subtitle;
    // The view stays through the screen's rebuilds: it follows the detail on its own.
    auto *refresh = new IconButton(glyph::refresh, l10n->warehouseRefresh());
    refresh->setObjectName(QStringLiteral("stockRefresh"));
    connect(refresh, &QToolButton::clicked, m_view, &StockDetailView::refresh);
    content.actions = {refresh};
    content.body = m_view;
    m_host.show(std::move(content));
}

} // namespace tavrik
