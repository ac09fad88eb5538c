#include "features/warehouse/presentation/stock_detail_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/view_swap.h"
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

QHBoxLayout *threeCells(QWidget *a, QWidget *b, QWidget *c)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    row->addWidget(c, 1);
    return row;
}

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

QWidget *balanceCard(const StockPosition &position, const std::optional<QString> &unit,
                     const AppLocalizations &l10n, const DisplayFormats &formats)
{
    const bool deficit = position.projectedQty < 0;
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

} // namespace

StockDetailView::StockDetailView(Container &container, QString itemCode, QWidget *parent,
                                 bool refreshKey)
    : QWidget(parent)
    , m_container(container)
    , m_itemCode(std::move(itemCode))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_receiving(new WriteRun(this))
    , m_ordering(new WriteRun(this))
{
    setObjectName(QStringLiteral("stockDetailView"));
    // Fills the page's height, so the balances scroll inside it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (refreshKey) {
        auto *reload = new QShortcut(QKeySequence::Refresh, this);
        reload->setContext(Qt::WidgetWithChildrenShortcut);
        connect(reload, &QShortcut::activated, this, &StockDetailView::refresh);
    }
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    m_scope->render();
}

void StockDetailView::refresh()
{
    m_container.invalidate(stockItemDetailProvider(m_itemCode));
}

void StockDetailView::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<StockItemDetail> detail = m_scope->watch(stockItemDetailProvider(m_itemCode));
    QWidget *next = nullptr;
    if (detail.hasError() && !m_keptNotice.keepsValue(this, detail) && !detail.isLoading()) {
        next = new ErrorView(*l10n, detail.error(), [this] { refresh(); });
    } else if (const StockItemDetail *item = detail.valueOrNull()) {
        const std::shared_ptr<const DisplayFormats> formats =
            lookupDisplayFormats(l10n->localeName());
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(16, 8, 16, 24);
        column->setSpacing(0);
        column->addWidget(header(*item, *l10n, *formats));
        column->addSpacing(16);

        // The completion of both dialogs: this item's detail again, on the container directly,
        // since the view may be gone by the time a dialog finishes; their runs end once it landed.
        Container *container = &m_container;
        const QString code = m_itemCode;
        const CompletionAction reload = [container, code]() -> QCoro::Task<> {
            container->invalidate(stockItemDetailProvider(code));
            QCoro::Task<> settling = settleReads(*container, stockItemDetailProvider(code));
            co_await std::move(settling);
        };
        auto *actions = new QWidget;
        auto *wrap = new WrapLayout(8, 8, actions);
        wrap->setContentsMargins(0, 0, 0, 0);
        wrap->addWidget(new ReceiveDeliveryButton(m_container, *l10n, reload, m_receiving));
        // No request is chosen for the user: the dialog offers the first one listed.
        wrap->addWidget(
            new CreatePurchaseOrderButton(m_container, *l10n, std::nullopt, reload, m_ordering));
        column->addWidget(actions);
        column->addSpacing(16);
        column->addWidget(new SectionLabel(l10n->warehouseBalances()));
        for (const StockPosition &position : item->positions) {
            column->addWidget(balanceCard(position, item->stockUom, *l10n, *formats));
            column->addSpacing(8);
        }
        column->addStretch();
        next = verticalScroll(page);
    } else {
        auto *box = new QWidget;
        auto *centre = new QVBoxLayout(box);
        centre->addWidget(new CircularProgress(32, 3), 0, Qt::AlignCenter);
        next = box;
    }
    swapView(layout(), m_current, next);
}

StockDetailScreen::StockDetailScreen(Container &container, QString itemCode, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_itemCode(std::move(itemCode))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("stockDetailScreen"));
    m_view = new StockDetailView(m_container, m_itemCode, nullptr, false);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, m_view, &StockDetailView::refresh);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    m_scope->render();
}

void StockDetailScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<StockItemDetail> detail = m_scope->watch(stockItemDetailProvider(m_itemCode));
    AppScreen::Content content;
    content.title = m_itemCode;
    if (!(detail.hasError() && !detail.isLoading())) {
        if (const StockItemDetail *item = detail.valueOrNull())
            content.subtitle = item->itemName;
    }
    // The view stays through the screen's rebuilds: it follows the detail on its own.
    auto *refresh = new IconButton(glyph::refresh, l10n->warehouseRefresh());
    refresh->setObjectName(QStringLiteral("stockRefresh"));
    connect(refresh, &QToolButton::clicked, m_view, &StockDetailView::refresh);
    content.actions = {refresh};
    content.body = m_view;
    m_host.show(std::move(content));
}

} // namespace tavrik
