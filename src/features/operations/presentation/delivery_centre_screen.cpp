#include "features/operations/presentation/delivery_centre_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/fill_with_screen.h"
#include "core/design/theme/design_properties.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/state.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/delivery_details.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

DeliveryCentreScreen::DeliveryCentreScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_l10n(container.read(appLocalizationsProvider))
    // Six chips with their counts, each to be read whole: where the window is narrow they wrap.
    , m_chips(new FilterChipRow(8, 8, nullptr, FilterChipRow::Overflow::wrap))
    , m_filter(OperationsRepository::allStatuses)
    , m_run(new WriteRun(this))
{
    setObjectName(QStringLiteral("deliveryCentreScreen"));
    m_list = new PagedListView<DeliveryRow>(
        container, std::make_unique<DeliveryCard>([this](const QString &name, int width) {
            return detailHeight(name, width);
        }),
        [&container]() -> QCoro::Task<> {
            container.invalidateFamily(&deliveriesProvider);
            co_return;
        },
        []() -> QCoro::Task<> { co_return; },
        [this] {
            auto *line = new TextBlock(m_l10n->deliveriesEmpty(), TextRole::bodyMedium);
            line->setObjectName(QStringLiteral("deliveriesEmpty"));
            line->setAlignment(Qt::AlignCenter);
            line->setColorRole(TextColor::onSurfaceVariant);
            return line;
        });
    m_list->setObjectName(QStringLiteral("deliveryList"));
    m_list->setOnActivated([this](const DeliveryRow &row) { toggle(row.delivery.name); });

    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_chips);
    column->addWidget(m_list, 1);

    m_retryAll = new QPushButton(m_l10n->deliveriesRetryAll());
    m_retryAll->setObjectName(QStringLiteral("deliveriesRetryAll"));
    m_retryAll->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_retryAll->setAutoDefault(false);
    connect(m_retryAll, &QPushButton::clicked, this, [this] {
        act([](const OperationsRepository &repository) -> QCoro::Task<> {
            auto request = repository.retryAll();
            co_await std::move(request);
        });
    });
    m_run->bind(m_retryAll, [this](bool busy) { m_retryAll->setEnabled(!busy); });

    AppScreen::Content content;
    content.title = m_l10n->deliveriesTitle();
    content.subtitle = m_l10n->deliveriesSubtitle();
    content.body = body;
    content.actions = {m_retryAll};
    fillWithScreen(this, std::move(content));
    m_scope->render();
}

void DeliveryCentreScreen::selectFilter(const QString &filter)
{
    m_filter = filter;
    render();
}

void DeliveryCentreScreen::toggle(const QString &name)
{
    if (!m_expanded.remove(name))
        m_expanded.insert(name);
    render();
}

DeliveryDetails *DeliveryCentreScreen::details(const QString &name) const
{
    return m_details.value(name);
}

void DeliveryCentreScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<DeliveryBoard> state = m_scope->watch(deliveriesProvider(m_filter));
    const DeliveryBoard *board = state.valueOrNull();
    // A board being read again after an action stays on screen until the new one arrives, and
    // one with deliveries stays when that reading fails: the list tells the failure in the
    // message bar.
    const bool failed = state.hasError() && !state.isLoading();
    const bool keptBoard = failed && board && !board->deliveries.isEmpty();
    m_chips->setVisible(board && (!failed || keptBoard));
    using Rows = AsyncValue<PagedList<DeliveryRow>>;
    if (failed && !keptBoard) {
        m_list->setState(Rows::error(state.error()));
        return;
    }
    if (!board) {
        m_list->setState(Rows::loading());
        return;
    }
    renderChips(board);
    QList<DeliveryRow> rows;
    rows.reserve(board->deliveries.size());
    for (const NotificationDelivery &delivery : board->deliveries) {
        const bool expanded = m_expanded.contains(delivery.name);
        // The details exist before the rows are measured: an opened card's height is theirs.
        if (expanded)
            detailsFor(delivery);
        rows.append({delivery, expanded});
    }
    const PagedList<DeliveryRow> list{rows, false, false};
    m_list->setState(keptBoard ? Rows::error(state.error(), list) : Rows::data(list));
    placeDetails();
}

void DeliveryCentreScreen::renderChips(const DeliveryBoard *board)
{
    using Chip = FilterChipRow::Chip;
    FilterChipRow::Group group{
        Chip{QStringLiteral("filter:All"), m_l10n->deliveriesAll(), std::nullopt,
             m_filter == OperationsRepository::allStatuses,
             [this](bool) { selectFilter(OperationsRepository::allStatuses); }}};
    for (const QString &status : deliveryFilterStatuses())
        group.append(
            Chip{QStringLiteral("filter:") + status,
                 status + QLatin1Char(' ') + QString::number(board->summary.value(status, 0)),
                 std::nullopt, m_filter == status, [this, status](bool) { selectFilter(status); }});
    m_chips->setGroups({group});
}

DeliveryDetails *DeliveryCentreScreen::detailsFor(const NotificationDelivery &delivery)
{
    // Details made for an earlier version of the delivery show it as it is now, with the same
    // buttons: the focus and a double click's second press stay with them.
    if (DeliveryDetails *details = m_details.value(delivery.name)) {
        details->setDelivery(delivery, *m_l10n);
        return details;
    }
    DeliveryDetails *details = nullptr;
    details = new DeliveryDetails(delivery, *m_l10n);
    m_run->bind(details, [details](bool busy) { details->setBusy(busy); });
    const QString name = delivery.name;
    connect(details, &DeliveryDetails::retryClicked, this, [this, name] {
        act([name](const OperationsRepository &repository) -> QCoro::Task<> {
            auto request = repository.retry(name);
            co_await std::move(request);
        });
    });
    connect(details, &DeliveryDetails::cancelClicked, this, [this, name] {
        act([name](const OperationsRepository &repository) -> QCoro::Task<> {
            auto request = repository.cancel(name);
            co_await std::move(request);
        });
    });
    m_details.insert(delivery.name, details);
    return details;
}

int DeliveryCentreScreen::detailHeight(const QString &name, int width)
{
    const DeliveryDetails *details = m_details.value(name);
    return details ? details->contentHeight(width) : 0;
}

void DeliveryCentreScreen::placeDetails()
{
    // The opened cards carry their details as widgets over the painted card; a closed card,
    // or one whose row was replaced, has none.
    PagedRowsView *view = m_list->rowsView();
    const QList<DeliveryRow> &rows = m_list->items();
    QAbstractItemModel *model = view->model();
    bool changed = false;
    for (int row = 0; row < rows.size(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const DeliveryRow &item = rows.at(row);
        QWidget *shown = view->indexWidget(index);
        DeliveryDetails *details = item.expanded ? m_details.value(item.delivery.name) : nullptr;
        if (shown != details) {
            if (shown)
                view->setIndexWidget(index, nullptr); // deletes it later
            if (details)
                view->setIndexWidget(index, details);
            changed = true;
        }
    }
    // Laid out again, so new details take the width and place of their card at once.
    if (changed)
        view->doItemsLayout();
    // Details of closed cards, or of deliveries no longer listed, go.
    for (const QString &name : m_details.keys())
        if (!m_expanded.contains(name) || !view->isAncestorOf(m_details.value(name)))
            dropDetails(name);
}

void DeliveryCentreScreen::dropDetails(const QString &name)
{
    QPointer<DeliveryDetails> details = m_details.take(name);
    if (details) {
        details->hide();
        details->deleteLater();
    }
}

bool DeliveryCentreScreen::isBusy() const
{
    return m_run->isBusy();
}

void DeliveryCentreScreen::act(std::function<QCoro::Task<>(const OperationsRepository &)> action)
{
    QPointer self(this);
    QPointer<Container> container(&m_container);
    m_run->start([self, container, action = std::move(action)]() -> QCoro::Task<> {
        const OperationsRepository repository = container->read(operationsRepositoryProvider);
        std::exception_ptr unconfirmed;
        try {
            auto request = action(repository);
            co_await std::move(request);
        } catch (const UnconfirmedWriteFailure &) {
            // Whether it was carried out is unknown: said, beside the boards read again.
            unconfirmed = std::current_exception();
        } catch (...) {
            // A refused action shows nothing; the boards are read again all the same.
        }
        // Every board goes; the run lasts until the one shown has been read again.
        if (!container)
            co_return;
        container->invalidateFamily(&deliveriesProvider);
        if (self) {
            QCoro::Task<> settling = settleReads(*container, deliveriesProvider(self->m_filter));
            co_await std::move(settling);
        }
        if (unconfirmed)
            std::rethrow_exception(unconfirmed);
    });
}

} // namespace tavrik
