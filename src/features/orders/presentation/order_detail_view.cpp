/*
 * Builds the body of an order's page and keeps its widgets through repeated readings. On a change
 * of language, clock or order, render chooses between progress, an error, an update in place and a
 * new body. Work orders and deliveries are read by blocks of their own, whose builders fill an
 * OrderCardColumn with cards or with an empty state holding a command. After such a command, a
 * coroutine invalidates the readings it affects and waits for the new ones. The builders use
 * m_l10n, m_formats and m_now, which render sets before it calls them.
 */
#include "features/orders/presentation/order_detail_view.h"

#include "core/design/overlays/write_run.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/screen/provider_block.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_design_actions.h"
#include "features/orders/application/order_installation_actions.h"
#include "features/orders/application/order_invoice_actions.h"
#include "features/orders/application/order_providers.h"
#include "features/orders/application/order_warranty_actions.h"
#include "features/orders/presentation/create_delivery_button.h"
#include "features/orders/presentation/order_card_column.h"
#include "features/orders/presentation/order_design_section.h"
#include "features/orders/presentation/order_installation_section.h"
#include "features/orders/presentation/order_invoicing_section.h"
#include "features/orders/presentation/order_lines_card.h"
#include "features/orders/presentation/order_stock_reservation_section.h"
#include "features/orders/presentation/order_warranty_section.h"
#include "features/orders/presentation/start_production_button.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

namespace {

constexpr int fieldIconSize = 18;
constexpr int blockGap = 24;
constexpr int cardGap = 8;

// Shown as they are in every language: the company's own wording for payments.
const QString paidPrefix = QStringLiteral("Оплачено: ");
const QString remainderPrefix = QStringLiteral("Остаток: ");

const RecordView::IconLineLook orderFieldLook{fieldIconSize, 0, QStringLiteral("orderField")};

// A small icon and a line of text, both in the error colour when the intent is danger, else
// both muted.
QWidget *field(char32_t icon, const QString &text, StatusIntent intent = StatusIntent::neutral)
{
    return RecordView::iconLine(icon, text, orderFieldLook, intent == StatusIntent::danger);
}

// Rounds to a whole percent before formatting, so that no fraction is shown: 66.67 becomes 67, and
// a half goes up, 12.5 becoming 13.
QString share(double percent, const DisplayFormats &formats)
{
    return formats.decimal(std::round(percent));
}

// Each ends once what it read again has landed, so the button stays busy until then.
QCoro::Task<> afterProductionStarted(Container &container, QString name)
{
    // Both readings are invalidated before the wait, so that it is the new ones that are waited
    // for. The name is a parameter by value because the coroutine may outlive the string of its
    // caller; the container is a reference and has to outlive the coroutine.
    container.invalidate(orderWorkOrdersProvider(name));
    container.invalidate(orderDetailProvider(name));
    QCoro::Task<> settling =
        settleReads(container, orderWorkOrdersProvider(name), orderDetailProvider(name));
    co_await std::move(settling);
}

// The counterpart for deliveries: the order is read again along with the list, since the header
// shows its delivered share.
QCoro::Task<> afterDeliveryCreated(Container &container, QString name)
{
    container.invalidate(orderDeliveriesProvider(name));
    container.invalidate(orderDetailProvider(name));
    QCoro::Task<> settling =
        settleReads(container, orderDeliveriesProvider(name), orderDetailProvider(name));
    co_await std::move(settling);
}

} // namespace

// Makes one line of a delivery: an item "Door" with quantity 2 and unit "pcs" gives "• Door: 2
// pcs". A missing name falls back to the code, and a missing code to nothing. A unit that is
// present but empty would leave a space at the end, which the trimming removes.
QString deliveryLineText(const SalesOrderDeliveryItem &item, const DisplayFormats &formats)
{
    QString text = QStringLiteral("• ") +
                   item.itemName.value_or(item.itemCode.value_or(QString())) +
                   QStringLiteral(": ") + formats.decimal(item.qty);
    if (item.uom)
        text += QLatin1Char(' ') + *item.uom;
    return text.trimmed();
}

OrderDetailView::OrderDetailView(Container &container, Router &router, QString name,
                                 QWidget *parent)
    : RecordView(container, ReplacedView::leftUntilDeleted, parent)
    , m_router(router)
    , m_name(std::move(name))
{
    setObjectName(QStringLiteral("orderDetailView"));
    refreshOnF5([this] { refresh(); });
    // Kept last, after the members that render reads have been set.
    start();
}

// Invalidates the order and the six readings that the blocks make for themselves; reading the
// order again would not refresh those. The stock reservation has no entry because it is drawn from
// the order. A new block with its own provider needs a line here.
void OrderDetailView::refresh()
{
    Container &container = this->container();
    container.invalidate(orderDetailProvider(m_name));
    container.invalidate(orderDesignProvider(m_name));
    container.invalidate(orderWorkOrdersProvider(m_name));
    container.invalidate(orderDeliveriesProvider(m_name));
    container.invalidate(orderInstallationProvider(m_name));
    container.invalidate(orderWarrantyProvider(m_name));
    container.invalidate(orderInvoiceProvider(m_name));
}

// Takes over the view it is given: it is either displayed or deleted, so the caller must not use
// it afterwards.
void OrderDetailView::displayUnlessHeld(QWidget *view, bool isBody)
{
    // The body stays while a write started in it runs (F5, another block's re-read): drawn anew,
    // its controls would take the press again. It is drawn once the write has ended.
    if (WriteRun::holdsRedraw(currentView(), this, [this] { scope().render(); })) {
        // The refused view is not kept for later. The callback renders again from the state of
        // that time, which may be newer than what this view was built from.
        delete view;
        return;
    }
    if (isBody)
        displayBody(view);
    else
        display(view);
}

void OrderDetailView::render()
{
    const std::shared_ptr<const AppLocalizations> l10n = scope().watch(appLocalizationsProvider);
    // Compares the objects, not their contents. On the first run m_l10n is still null, so this is
    // false and nothing is taken as already drawn. A change of language likewise skips both
    // shortcuts below, as the widgets hold texts in the old one.
    const bool sameLanguage = l10n == m_l10n;
    m_l10n = l10n;
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    m_now = scope().watch(clockProvider)();
    const AsyncValue<SalesOrder> state = scope().watch(orderDetailProvider(m_name));
    if (sameLanguage && keepsBody(state))
        return;
    // The order of the tests matters: the first two take the states that have no value to show,
    // and the last branch relies on that when it dereferences valueOrNull. A refresh is not
    // treated as loading, so a page already drawn does not give way to the progress indicator.
    if (state.isLoading() && !state.isRefreshing()) {
        displayUnlessHeld(centredProgress(0));
    } else if (state.hasError() && !keepsValue(state)) {
        Container &container = this->container();
        // The retry keeps a copy of the name and the container, not this view, so it does not
        // depend on the view's members.
        const QString name = m_name;
        displayUnlessHeld(new ErrorView(*m_l10n, state.error(), [&container, name] {
            container.invalidate(orderDetailProvider(name));
        }));
    } else if (!(sameLanguage && showsInPlace(*state.valueOrNull()))) {
        displayUnlessHeld(verticalScroll(body(*state.valueOrNull())), true);
    }
}

bool OrderDetailView::showsInPlace(const SalesOrder &order)
{
    // Another reading of the order shown (after a command, on F5): the blocks that draw from
    // the order are updated, the others keep their widgets, so the control the user pressed
    // keeps the focus, its busy state and its press guard, and the page stays where it was.
    QWidget *current = currentView();
    // A page counts only while it sits inside the view on display. One that was built earlier but
    // has since given way to an error or progress view fails the ancestor test, and the body is
    // then built anew.
    if (!m_page || !current || !current->isAncestorOf(m_page) || order.name != m_name)
        return false;
    // The header and the reservation are rebuilt whole, while the installation and invoicing
    // sections take the new order into the widgets they have. The design, the warranty, the work
    // orders and the deliveries are not touched: they were given the order when the body was
    // built.
    replaceInPage(m_header, header(order));
    replaceInPage(m_reservation, new OrderStockReservationSection(order));
    if (m_installation)
        m_installation->setOrder(order);
    if (m_invoicing)
        m_invoicing->setOrder(order);
    return true;
}

// Puts the replacement at the old widget's place in the page. replaceWidget hands back the old
// layout item, which the caller owns and deletes here; that does not delete the widget in it, so
// the widget is retired separately. This has to happen before the pointer is moved on to the
// replacement.
void OrderDetailView::replaceInPage(QPointer<QWidget> &shown, QWidget *replacement)
{
    // Neither holds a control: nothing of the focus goes with them.
    delete m_page->layout()->replaceWidget(shown, replacement);
    retireWidget(shown);
    shown = replacement;
}

// Builds the whole page and remembers the parts that showsInPlace updates later: the page, the
// header, the reservation, the installation and the invoicing. A block that draws from the order
// has to be remembered here and updated there, or it goes on showing the first reading.
QWidget *OrderDetailView::body(const SalesOrder &order)
{
    auto *page = new QWidget;
    m_page = page;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    // No general spacing: the gaps are added one by one between blocks, so that a section label
    // stays close to the block it names.
    layout->setSpacing(0);
    m_header = header(order);
    layout->addWidget(m_header);
    layout->addSpacing(blockGap);
    layout->addWidget(new OrderDesignSection(container(), m_router, order));
    layout->addSpacing(blockGap);
    m_reservation = new OrderStockReservationSection(order);
    layout->addWidget(m_reservation);
    layout->addSpacing(blockGap);
    layout->addWidget(new SectionLabel(m_l10n->orderBlockProduction()));
    layout->addWidget(jobs(order));
    layout->addSpacing(blockGap);
    layout->addWidget(new SectionLabel(m_l10n->orderBlockDeliveries()));
    layout->addWidget(deliveries(order));
    layout->addSpacing(blockGap);
    m_installation = new OrderInstallationSection(container(), order);
    layout->addWidget(m_installation);
    layout->addSpacing(blockGap);
    layout->addWidget(new OrderWarrantySection(container(), order));
    layout->addSpacing(blockGap);
    m_invoicing = new OrderInvoicingSection(container(), order);
    layout->addWidget(m_invoicing);
    // Takes up the spare height, so that on a tall window the blocks stay together at the top.
    layout->addStretch(1);
    return page;
}

QWidget *OrderDetailView::header(const SalesOrder &order) const
{
    const DisplayFormats &formats = *m_formats;
    QWidget *content = column(8);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());

    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(8, 8, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    // A state text that came with the order goes before the application's own label, but the
    // colour follows the status in both cases.
    const QString state = order.stateText && !order.stateText->isEmpty()
                              ? *order.stateText
                              : salesOrderStatusLabel(order.status, *m_l10n);
    wrap->addWidget(new StatusChip(state, intentOf(order.status)));
    if (order.advancePaid > 0) {
        wrap->addWidget(
            new StatusChip(paidPrefix + formats.tenge(order.advancePaid), StatusIntent::success));
        // With a total of 100000 and 30000 paid, the second chip shows 70000. Paid in full, the
        // remainder is 0 and the chip is left out; paid beyond the total, the difference would be
        // negative and is held at 0 with the same result.
        const double remainder =
            std::max(0.0, figureDifference(order.grandTotal, order.advancePaid));
        if (remainder > 0)
            wrap->addWidget(
                new StatusChip(remainderPrefix + formats.tenge(remainder), StatusIntent::warning));
    }
    layout->addWidget(chips);
    layout->addWidget(field(glyph::requestQuote, formats.tenge(order.grandTotal)));
    if (order.transactionDate)
        layout->addWidget(field(glyph::accessTime, m_l10n->orderDateOn(formats.yearMonthDay(
                                                       order.transactionDate->at))));
    if (order.deliveryDate)
        layout->addWidget(
            field(glyph::accessTime,
                  m_l10n->orderDeliveryOn(formats.yearMonthDay(order.deliveryDate->at)),
                  order.isLateAt(m_now) ? StatusIntent::danger : StatusIntent::neutral));
    layout->addWidget(
        field(glyph::warehouse, m_l10n->orderDeliveredShare(share(order.perDelivered, formats))));
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("orderHeader"));
    return card;
}

// Builds the block of work orders. The function given to it runs for a reading of the list and
// receives the widget shown before, which lets the column and the cards in it be carried over.
QWidget *OrderDetailView::jobs(const SalesOrder &order)
{
    Container &container = this->container();
    const QString name = order.name;
    auto *block = new ProviderBlock<QList<WorkOrder>>(
        container, orderWorkOrdersProvider(name),
        [this, &container, name](const QList<WorkOrder> &workOrders, QWidget *shown) -> QWidget * {
            OrderCardColumn *cards = continuedColumn(shown, workOrders.isEmpty());
            if (workOrders.isEmpty()) {
                // The column calls this only if it has no empty state yet. A second empty reading
                // therefore leaves the button alone, along with a command that may be running
                // behind it.
                cards->showEmpty([this, &container, name] {
                    return emptyBlock(
                        {glyph::precisionManufacturing, m_l10n->orderProductionEmptyTitle(),
                         m_l10n->orderProductionEmptyMessage()},
                        new StartProductionButton(container, name, [&container, name] {
                            // Captures the container and the name but not the view, because the
                            // command may finish after the view is gone.
                            return afterProductionStarted(container, name);
                        }));
                });
                return cards;
            }
            QList<OrderCardColumn::Entry> entries;
            for (const WorkOrder &workOrder : workOrders)
                entries.append(jobCard(workOrder));
            cards->showCards(entries);
            return cards;
        },
        WatchedBlock::Reload::showProgress);
    block->setShownName(QStringLiteral("orderJobs"));
    return block;
}

// Both widgets end up in the returned column, which owns them from then on.
QWidget *OrderDetailView::emptyBlock(EmptyView::Content content, QWidget *action) const
{
    // A block with nothing in it yet: what it will hold, and the command that starts it.
    QWidget *empty = column(8);
    empty->layout()->addWidget(fitInBlock(new EmptyView(*m_l10n, std::move(content))));
    // The cast is needed for the alignment: QLayout itself has no addWidget that takes one. It
    // relies on column giving a QVBoxLayout.
    static_cast<QVBoxLayout *>(empty->layout())->addWidget(action, 0, Qt::AlignHCenter);
    return empty;
}

OrderCardColumn *OrderDetailView::continuedColumn(QWidget *shown, bool empty) const
{
    // Another reading of the same kind keeps the column and its widgets; from the empty state
    // to cards (or back) the block is drawn anew, once no write runs in it.
    auto *column = qobject_cast<OrderCardColumn *>(shown);
    // The cast also gives null when nothing is shown yet or when the widget is of another kind,
    // and a new column is made then. The texts object serves as the mark of the language, so a
    // column drawn in another one is not continued.
    if (column && column->continues(m_l10n.get(), empty))
        return column;
    return new OrderCardColumn(m_l10n.get(), cardGap);
}

OrderCardColumn::Entry OrderDetailView::jobCard(const WorkOrder &workOrder) const
{
    const DisplayFormats &formats = *m_formats;
    QList<OrderLinesCard::Line> lines;
    // With 3 of 10 produced the line reads "3 / 10".
    lines.append({formats.decimal(workOrder.producedQty) + QStringLiteral(" / ") +
                      formats.decimal(workOrder.qty),
                  glyph::precisionManufacturing});
    if (workOrder.plannedEndDate)
        lines.append({formats.yearMonthDay(workOrder.plannedEndDate->at), glyph::accessTime,
                      workOrder.isLateAt(m_now)});
    // The tap keeps the router and a finished target, not the work order, which belongs to the
    // reading and may be replaced while the card is still shown.
    Router *router = &m_router;
    const QString target = Routes::workOrder(workOrder.name);
    // Filled by position. The first value is the key by which the column finds the card again, so
    // it has to be the record's name and not the title, which may change between readings.
    return {workOrder.name,
            workOrder.title(),
            OrderLinesCard::Chip{workOrderStatusLabel(workOrder.status, *m_l10n),
                                 intentOf(workOrder.status)},
            std::move(lines),
            8,
            [router, target] { router->push(target); },
            QStringLiteral("orderJobCard")};
}

// Works like jobs, for the delivery notes: the same column, with its own empty state and its own
// command.
QWidget *OrderDetailView::deliveries(const SalesOrder &order)
{
    Container &container = this->container();
    const QString name = order.name;
    auto *block = new ProviderBlock<QList<SalesOrderDelivery>>(
        container, orderDeliveriesProvider(name),
        [this, &container, name](const QList<SalesOrderDelivery> &notes,
                                 QWidget *shown) -> QWidget * {
            OrderCardColumn *cards = continuedColumn(shown, notes.isEmpty());
            if (notes.isEmpty()) {
                cards->showEmpty([this, &container, name] {
                    return emptyBlock({glyph::warehouse, m_l10n->orderDeliveriesEmptyTitle(),
                                       m_l10n->orderDeliveriesEmptyMessage()},
                                      new CreateDeliveryButton(container, name, [&container, name] {
                                          return afterDeliveryCreated(container, name);
                                      }));
                });
                return cards;
            }
            QList<OrderCardColumn::Entry> entries;
            for (const SalesOrderDelivery &delivery : notes)
                entries.append(deliveryCard(delivery));
            cards->showCards(entries);
            return cards;
        },
        WatchedBlock::Reload::showProgress);
    block->setShownName(QStringLiteral("orderDeliveries"));
    return block;
}

OrderCardColumn::Entry OrderDetailView::deliveryCard(const SalesOrderDelivery &delivery) const
{
    const DisplayFormats &formats = *m_formats;
    std::optional<OrderLinesCard::Chip> chip;
    // The status is shown in the words of the record. It is plain text here, not an enum to choose
    // a colour by, so the chip has the same neutral look for all of them; without a status there
    // is no chip.
    if (delivery.status && !delivery.status->isEmpty())
        chip = OrderLinesCard::Chip{*delivery.status, StatusIntent::info};
    QList<OrderLinesCard::Line> lines;
    if (delivery.postingDate)
        lines.append({formats.yearMonthDay(delivery.postingDate->at), glyph::accessTime});
    // A total of zero gets no line, as a missing date gets none.
    if (delivery.grandTotal > 0)
        lines.append({formats.tenge(delivery.grandTotal), glyph::requestQuote});
    for (const SalesOrderDeliveryItem &item : delivery.items)
        lines.append({deliveryLineText(item, formats), 0, false, TextRole::bodySmall, 12});
    // The name serves as both key and title. The action is left empty, so unlike a work order's
    // card this one leads nowhere.
    return {delivery.name,
            delivery.name,
            chip,
            std::move(lines),
            6,
            {},
            QStringLiteral("orderDeliveryCard")};
}

} // namespace tavrik
