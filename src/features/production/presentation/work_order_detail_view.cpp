#include "features/production/presentation/work_order_detail_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/record_write_runs.h"
#include "core/design/overlays/write_run.h"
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
#include "features/production/presentation/complete_operation_button.h"
#include "features/production/presentation/work_order_progress_bar.h"
#include "l10n/display_formats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int fieldIconSize = 14;

const RecordView::IconLineLook workOrderFieldLook{fieldIconSize, 4,
                                                  QStringLiteral("workOrderField")};

// A line of a small icon and text 8 apart, 4 below: both in the error colour for the danger
// intent, else muted.
QWidget *field(char32_t icon, const QString &text, bool danger = false)
{
    return RecordView::iconLine(icon, text, workOrderFieldLook, danger);
}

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

// The small "Op #" tag of an operation's step number, on the highest surface container.
class SequenceTag : public QLabel
{
public:
    explicit SequenceTag(const QString &text)
        : QLabel(text)
    {
        setTextFormat(Qt::PlainText);
        setObjectName(QStringLiteral("operationSequence"));
        setContentsMargins(6, 2, 6, 2);
        setFont(ThemeHost::current().font(TextRole::labelSmall));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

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

void WorkOrderDetailView::refresh()
{
    container().invalidate(workOrderDetailProvider(m_id));
    container().invalidate(workOrderOperationsProvider(m_id));
}

void WorkOrderDetailView::render()
{
    const std::shared_ptr<const AppLocalizations> l10n = scope().watch(appLocalizationsProvider);
    const bool sameLanguage = l10n == m_l10n;
    m_l10n = l10n;
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    m_now = scope().watch(clockProvider)();
    const AsyncValue<WorkOrder> state = scope().watch(workOrderDetailProvider(m_id));
    if (sameLanguage && keepsBody(state))
        return;
    if (const WorkOrder *order = state.valueOrNull();
        order && (!state.hasError() || keepsValue(state))) {
        displayBody(verticalScroll(body(*order)));
    } else if (state.hasError()) {
        Container &container = this->container();
        const QString id = m_id;
        display(new ErrorView(*m_l10n, state.error(), [&container, id] {
            container.invalidate(workOrderDetailProvider(id));
        }));
    } else {
        display(centredProgress(0));
    }
}

QWidget *WorkOrderDetailView::body(const WorkOrder &order)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    layout->addWidget(header(order));
    layout->addSpacing(24);
    layout->addWidget(new SectionLabel(m_l10n->workOrderOperations()));
    const WorkOrder copy = order;
    auto *operationsBlock = new ProviderBlock<QList<WorkOrderOperation>>(
        container(), workOrderOperationsProvider(order.name),
        [this, copy](const QList<WorkOrderOperation> &list, QWidget *) {
            return operations(list, copy);
        },
        WatchedBlock::Reload::keepShown);
    operationsBlock->setObjectName(QStringLiteral("workOrderOperationsBlock"));
    operationsBlock->setShownName(QStringLiteral("workOrderOperations"));
    layout->addWidget(operationsBlock);
    if (order.salesOrder) {
        layout->addSpacing(24);
        layout->addWidget(new SectionLabel(m_l10n->workOrderLinkedOrder()));
        layout->addWidget(linkedOrder(*order.salesOrder));
    }
    layout->addStretch(1);
    return page;
}

QWidget *WorkOrderDetailView::header(const WorkOrder &order) const
{
    const DisplayFormats &formats = *m_formats;
    const bool late = order.isLateAt(m_now);
    QWidget *content = column(8);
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
    if (order.productionItem)
        fields->layout()->addWidget(field(glyph::inventory2, *order.productionItem));
    if (order.plannedEndDate)
        fields->layout()->addWidget(field(
            glyph::accessTime,
            m_l10n->workOrderPlannedFinish(formats.yearMonthDay(order.plannedEndDate->at)), late));
    if (order.actualEndDate)
        fields->layout()->addWidget(
            field(glyph::checkCircle,
                  m_l10n->workOrderActualFinish(formats.yearMonthDay(order.actualEndDate->at))));
    if (order.bomNo)
        fields->layout()->addWidget(field(glyph::description, m_l10n->workOrderBom(*order.bomNo)));
    if (order.wipWarehouse)
        fields->layout()->addWidget(
            field(glyph::widgets, m_l10n->workOrderWipWarehouse(*order.wipWarehouse)));
    if (order.fgWarehouse)
        fields->layout()->addWidget(
            field(glyph::widgets, m_l10n->workOrderFgWarehouse(*order.fgWarehouse)));
    layout->addWidget(fields);
    if (late)
        layout->addWidget(overdue(*m_l10n));
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("workOrderHeader"));
    return card;
}

QWidget *WorkOrderDetailView::operations(const QList<WorkOrderOperation> &list,
                                         const WorkOrder &order) const
{
    if (list.isEmpty()) {
        EmptyView::Content empty;
        empty.icon = glyph::viewList;
        empty.title = m_l10n->workOrderNoOperationsTitle();
        empty.message = m_l10n->workOrderNoOperationsMessage();
        return fitInBlock(new EmptyView(*m_l10n, std::move(empty)));
    }
    QWidget *block = column(8);
    for (const WorkOrderOperation &operation : list)
        block->layout()->addWidget(operationCard(order, operation));
    return block;
}

QWidget *WorkOrderDetailView::operationCard(const WorkOrder &order,
                                            const WorkOrderOperation &operation) const
{
    const DisplayFormats &formats = *m_formats;
    QWidget *content = column(0);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    if (operation.sequence)
        top->addWidget(
            new SequenceTag(m_l10n->workOrderOpNumber(QString::number(*operation.sequence))), 0,
            Qt::AlignTop);
    auto *title = new TextBlock(operation.title(), TextRole::titleSmall);
    title->setMaxLines(2);
    top->addWidget(title, 1);
    const WorkOrderOperationStatus status = operation.statusEnum();
    top->addWidget(
        new StatusChip(workOrderOperationStatusLabel(status, *m_l10n), intentOf(status), true), 0,
        Qt::AlignTop);
    layout->addLayout(top);
    layout->addSpacing(8);
    if (operation.workstation)
        layout->addWidget(
            field(glyph::build, m_l10n->workOrderWorkstation(*operation.workstation)));
    layout->addWidget(field(
        glyph::check, m_l10n->workOrderCompletedQty(formats.decimal(operation.completedQty))));
    if (operation.scrapQty > 0)
        layout->addWidget(field(glyph::deleteLegacy,
                                m_l10n->workOrderScrapQty(formats.decimal(operation.scrapQty)),
                                true));
    if (operation.plannedMinutes > 0)
        layout->addWidget(field(glyph::timer, m_l10n->workOrderPlannedMinutes(
                                                  formats.measure(operation.plannedMinutes))));
    WriteRun *run = m_runs->of(operation.name);
    if (operation.canComplete()) {
        layout->addSpacing(12);
        Container &container = this->container();
        const QString name = order.name;
        auto *button = new CompleteOperationButton(
            container, order.name, operation, order.qty,
            [&container, name]() -> QCoro::Task<> {
                container.invalidate(workOrderDetailProvider(name));
                container.invalidate(workOrderOperationsProvider(name));
                QCoro::Task<> settling = settleReads(container, workOrderDetailProvider(name),
                                                     workOrderOperationsProvider(name));
                co_await std::move(settling);
            },
            run);
        layout->addWidget(button, 0, Qt::AlignRight);
    }
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("operationCard"));
    // The operation's card is its row: the focus comes back to it after a completion that
    // took its button away.
    run->bind(card, [](bool) {});
    return card;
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
    Router *router = &m_router;
    const QString target = Routes::order(salesOrder);
    auto *card = new AppCard(content, [router, target] { router->push(target); });
    card->setObjectName(QStringLiteral("workOrderLinkedOrder"));
    return card;
}

} // namespace tavrik
