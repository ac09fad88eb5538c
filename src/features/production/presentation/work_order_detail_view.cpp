/*
 * Shows one work order with its header, its operations and the sales order linked to it. render()
 * watches the work order and first tries to update the page in place; body() builds a new page
 * only when that can't be done. The operations are watched by a block of their own, which calls
 * operations() with each list. After a completion both providers are invalidated and waited for,
 * and the new values come back by these two paths. m_order holds the order last drawn, which the
 * cards and the comparisons rely on.
 */
#include "features/production/presentation/work_order_detail_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/record_write_runs.h"
#include "core/design/screen/provider_block.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/operation_card.h"
#include "features/production/presentation/operation_card_column.h"
#include "features/production/presentation/work_order_field.h"
#include "features/production/presentation/work_order_progress_bar.h"
#include "l10n/display_formats.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

TextBlock *overdue(const AppLocalizations &l10n)
{
    const AppTheme &theme = ThemeHost::current();
    auto *label = new TextBlock(l10n.productionOverdue(), TextRole::labelSmall);
    label->setColor(theme.statusColorsExtension()
                        .value_or(StatusColors::of(theme.brightness()))
                        .forIntent(StatusIntent::danger));
    label->setObjectName(QStringLiteral("workOrderOverdue"));
    return label;
}

} // namespace

// The id and the runs are set before start(), because drawing the page needs both of them.
WorkOrderDetailView::WorkOrderDetailView(Container &container, Router &router, QString id,
                                         QWidget *parent)
    : RecordView(container, ReplacedView::hidden, parent)
    , m_router(router)
    , m_id(std::move(id))
    , m_runs(new RecordWriteRuns(this))
{
    setObjectName(QStringLiteral("workOrderDetailView"));
    refreshOnF5([this] { refresh(); });
    start();
}

// Only marks both readings as out of date and returns without waiting; the watches bring the new
// values to the page.
void WorkOrderDetailView::refresh()
{
    container().invalidate(workOrderDetailProvider(m_id));
    container().invalidate(workOrderOperationsProvider(m_id));
}

void WorkOrderDetailView::render()
{
    const std::shared_ptr<const AppLocalizations> l10n = scope().watch(appLocalizationsProvider);
    // Compares the pointers, not the texts. On the first call m_l10n is still null, so this is
    // false and the page is built in full.
    const bool sameLanguage = l10n == m_l10n;
    m_l10n = l10n;
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    // The provider holds a function; calling it once per drawing gives the header a single moment
    // to judge lateness by.
    m_now = scope().watch(clockProvider)();
    const AsyncValue<WorkOrder> state = scope().watch(workOrderDetailProvider(m_id));
    // After a change of language nothing may be kept, as the texts on the page would stay in the
    // old one.
    if (sameLanguage && keepsBody(state))
        return;
    if (const WorkOrder *order = state.valueOrNull();
        order && (!state.hasError() || keepsValue(state))) {
        // With another language showsInPlace() isn't even called, so the header isn't rebuilt on a
        // page about to be replaced.
        if (!(sameLanguage && showsInPlace(*order)))
            displayBody(verticalScroll(body(*order)));
    } else if (state.hasError()) {
        Container &container = this->container();
        const QString id = m_id;
        // Captures the container and the id instead of this view. Only the work order is read
        // again, since the operations have their own block.
        display(new ErrorView(*m_l10n, state.error(), [&container, id] {
            container.invalidate(workOrderDetailProvider(id));
        }));
    } else {
        display(centredProgress(0));
    }
}

QWidget *WorkOrderDetailView::body(const WorkOrder &order)
{
    // Stored before the block is made, because operations() and operationCard() take the order
    // from m_order and not from a parameter.
    m_order = order;
    auto *page = new QWidget;
    m_page = page;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    m_header = header(order);
    layout->addWidget(m_header);
    layout->addSpacing(24);
    layout->addWidget(new SectionLabel(m_l10n->workOrderOperations()));
    // The list has its own watch, so new operations don't pass through render(). The widget now in
    // the block is handed on, so that operations() can reuse it.
    auto *operationsBlock = new ProviderBlock<QList<WorkOrderOperation>>(
        container(), workOrderOperationsProvider(order.name),
        [this](const QList<WorkOrderOperation> &list, QWidget *shown) {
            return operations(list, shown);
        },
        WatchedBlock::Reload::keepShown);
    operationsBlock->setObjectName(QStringLiteral("workOrderOperationsBlock"));
    operationsBlock->setShownName(QStringLiteral("workOrderOperations"));
    m_operations = operationsBlock;
    layout->addWidget(operationsBlock);
    // Added even without a sales order, then as a hidden widget: it holds the place in the layout
    // where a later reading can put the section.
    m_linked = linkedSection(order);
    layout->addWidget(m_linked);
    layout->addStretch(1);
    return page;
}

bool WorkOrderDetailView::showsInPlace(const WorkOrder &order)
{
    // Another reading of the work order shown (after a completion, on F5): the parts drawn from
    // it are updated and the operations keep their cards, so the button the user pressed keeps
    // the focus, its busy state and its press guard, and the page stays where it was.
    QWidget *current = currentView();
    // The page can be updated only while it is part of the view on display and shows the same work
    // order; after an error view has taken its place, or for another name, it has to be built
    // anew.
    if (!m_page || !current || !current->isAncestorOf(m_page) || order.name != m_order.name)
        return false;
    replaceInPage(m_header, header(order));
    // Replaced only when the sales order has changed, so that an unchanged card keeps its focus.
    // The comparison needs the old order, which is why m_order is assigned after it.
    if (order.salesOrder != m_order.salesOrder)
        replaceInPage(m_linked, linkedSection(order));
    m_order = order;
    // The operations aren't read through this path, so their cards are handed the new order here.
    // The cast gives null while the block shows something other than the column, and there is
    // nothing to update then.
    if (auto *cards =
            qobject_cast<OperationCardColumn *>(m_operations ? m_operations->shown() : nullptr))
        cards->setOrder(order);
    return true;
}

// Takes the pointer by reference so that the member ends up naming the new widget; otherwise the
// next update would try to replace one that has gone.
void WorkOrderDetailView::replaceInPage(QPointer<QWidget> &shown, QWidget *replacement)
{
    // A focus on the linked order's card waits on the page rather than going on down the chain.
    if (shown && shown->isAncestorOf(QApplication::focusWidget()))
        m_page->setFocus(Qt::OtherFocusReason);
    // replaceWidget() puts the new widget in the old one's place and returns the old layout item,
    // which the caller owns. Deleting it frees the item only; the widget itself is left to
    // retireWidget().
    delete m_page->layout()->replaceWidget(shown, replacement);
    retireWidget(shown);
    shown = replacement;
}

QWidget *WorkOrderDetailView::header(const WorkOrder &order) const
{
    const DisplayFormats &formats = *m_formats;
    // Worked out once and used for the bar, the planned finish and the overdue label, so the three
    // can't disagree.
    const bool late = order.isLateAt(m_now);
    QWidget *content = column(8);
    // The cast is unchecked: column() has to go on returning a widget with a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(content->layout());

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *title = new TextBlock(order.title(), TextRole::titleMedium);
    title->setMaxLines(2);
    title->setObjectName(QStringLiteral("workOrderTitle"));
    top->addWidget(title, 1);
    top->addWidget(
        new StatusChip(workOrderStatusLabel(order.status, *m_l10n), intentOf(order.status)), 0,
        Qt::AlignTop);
    layout->addLayout(top);

    auto *progress = new QHBoxLayout;
    progress->setSpacing(12);
    progress->addWidget(new WorkOrderProgressBar(order.progress(), late, 8), 1, Qt::AlignVCenter);
    auto *quantities = new TextBlock(formats.decimal(order.producedQty) + QStringLiteral(" / ") +
                                         formats.decimal(order.qty),
                                     TextRole::bodyMedium);
    quantities->setWeight(QFont::DemiBold);
    quantities->setObjectName(QStringLiteral("workOrderQuantities"));
    progress->addWidget(quantities, 0, Qt::AlignVCenter);
    layout->addLayout(progress);

    auto *fields = column(0);
    // Each field gets a row only if the work order has a value for it, so no empty rows appear.
    if (order.productionItem)
        fields->layout()->addWidget(workOrderField(glyph::inventory2, *order.productionItem));
    if (order.plannedEndDate)
        fields->layout()->addWidget(workOrderField(
            glyph::accessTime,
            m_l10n->workOrderPlannedFinish(formats.yearMonthDay(order.plannedEndDate->at)), late));
    if (order.actualEndDate)
        fields->layout()->addWidget(workOrderField(
            glyph::checkCircle,
            m_l10n->workOrderActualFinish(formats.yearMonthDay(order.actualEndDate->at))));
    if (order.bomNo)
        fields->layout()->addWidget(
            workOrderField(glyph::description, m_l10n->workOrderBom(*order.bomNo)));
    if (order.wipWarehouse)
        fields->layout()->addWidget(
            workOrderField(glyph::widgets, m_l10n->workOrderWipWarehouse(*order.wipWarehouse)));
    if (order.fgWarehouse)
        fields->layout()->addWidget(
            workOrderField(glyph::widgets, m_l10n->workOrderFgWarehouse(*order.fgWarehouse)));
    layout->addWidget(fields);
    if (late)
        layout->addWidget(overdue(*m_l10n));
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("workOrderHeader"));
    return card;
}

// Returns the widget the block is to show. `shown` may be null or the empty view; the cast below
// then gives null and a new column is made.
QWidget *WorkOrderDetailView::operations(const QList<WorkOrderOperation> &list, QWidget *shown)
{
    if (list.isEmpty()) {
        EmptyView::Content empty;
        empty.icon = glyph::viewList;
        empty.title = m_l10n->workOrderNoOperationsTitle();
        empty.message = m_l10n->workOrderNoOperationsMessage();
        return fitInBlock(new EmptyView(*m_l10n, std::move(empty)));
    }
    // Another reading keeps the column and its cards; after the empty state the block is drawn
    // anew, once no completion runs in it.
    auto *cards = qobject_cast<OperationCardColumn *>(shown);
    if (!cards || !cards->continues(m_l10n.get()))
        cards = new OperationCardColumn(
            m_l10n.get(), [this](const QString &operation) { return operationCard(operation); });
    // Runs for a kept column as well as a new one, so both end up with the present order and list.
    cards->setOperations(m_order, list);
    return cards;
}

OperationCard *WorkOrderDetailView::operationCard(const QString &operation)
{
    Container &container = this->container();
    const QString name = m_order.name;
    OperationCard::Context context;
    context.container = &container;
    context.l10n = m_l10n;
    context.formats = m_formats;
    // The captures live in the lambda object, not in the coroutine's frame. They are used only
    // before the wait, so this body no longer touches them if the callback is gone when it
    // resumes; later uses would need copies inside the coroutine.
    context.onCompleted = [&container, name]() -> QCoro::Task<> {
        container.invalidate(workOrderDetailProvider(name));
        container.invalidate(workOrderOperationsProvider(name));
        QCoro::Task<> settling = settleReads(container, workOrderDetailProvider(name),
                                             workOrderOperationsProvider(name));
        co_await std::move(settling);
    };
    // The operation alone is enough as a key here, because this view shows a single work order; a
    // queue that mixes several needs the work order in it too.
    return new OperationCard(std::move(context), m_runs->of(operation));
}

QWidget *WorkOrderDetailView::linkedSection(const WorkOrder &order) const
{
    QWidget *section = column(0);
    // Hidden as well as empty, so the page shows neither the label nor its spacing.
    if (!order.salesOrder) {
        section->hide();
        return section;
    }
    auto *layout = static_cast<QVBoxLayout *>(section->layout());
    layout->addSpacing(24);
    layout->addWidget(new SectionLabel(m_l10n->workOrderLinkedOrder()));
    layout->addWidget(linkedOrder(*order.salesOrder));
    return section;
}

QWidget *WorkOrderDetailView::linkedOrder(const QString &salesOrder) const
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::requestQuote, 24);
    icon->setColorRole(TextColor::primary);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = column(2);
    texts->layout()->addWidget(new TextBlock(salesOrder, TextRole::titleSmall));
    auto *caption = new TextBlock(m_l10n->workOrderLinkedOrder(), TextRole::bodySmall);
    caption->setColorRole(TextColor::onSurfaceVariant);
    texts->layout()->addWidget(caption);
    row->addWidget(texts, 1);
    auto *chevron = new AppIcon(glyph::chevronRight, 20);
    chevron->setColorRole(TextColor::outline);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // A copy of the pointer and the finished route go into the click action, so it doesn't reach
    // back into this view.
    Router *router = &m_router;
    const QString target = Routes::order(salesOrder);
    auto *card = new AppCard(content, [router, target] { router->push(target); });
    card->setObjectName(QStringLiteral("workOrderLinkedOrder"));
    return card;
}

} // namespace tavrik
