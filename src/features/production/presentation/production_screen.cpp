#include "features/production/presentation/production_screen.h"

#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/lists/show_filter_sheet.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "core/time/clock_provider.h"
#include "features/production/application/production_controller.h"
#include "features/production/presentation/work_order_card.h"
#include "features/production/presentation/work_order_detail_view.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

ProductionScreen::ProductionScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("productionScreen"));
    const ProductionFilter filter = container.read(productionFilterProvider);
    m_l10n = container.read(appLocalizationsProvider);

    auto painter = std::make_unique<WorkOrderCard>();
    m_card = painter.get();
    m_card->setContext(m_l10n, container.read(clockProvider)());
    m_list = new PagedListView<WorkOrder>(
        container, std::move(painter),
        [&container] { return container.notifier(productionControllerProvider).refresh(); },
        [&container] { return container.notifier(productionControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setOnActivated([this](const WorkOrder &order) {
        if (m_frame->isWide())
            m_frame->select(order.name);
        else
            m_router.push(Routes::workOrder(order.name));
    });
    m_list->setSelectedWhen(
        [this](const WorkOrder &order) { return m_frame && m_frame->marks(order.name); });

    CrmListSection::Options options;
    options.initialSearch = filter.search.value_or(QString());
    // An empty field is no search; anything else, blanks included, is kept as typed.
    options.onSearchChanged = [&container](const QString &text) {
        container.notifier(productionFilterProvider)
            .setSearch(text.isEmpty() ? std::nullopt : std::optional(text));
    };
    options.onFilter = [this] { runUnawaited([this] { return chooseStatus(); }); };
    options.filterActive = filter.status.has_value();
    m_section = new CrmListSection(container, std::move(options), m_list);
    m_section->setMaximumWidth(tokens::readableWidth);

    auto *listHolder = new QWidget;
    auto *holderLayout = new QHBoxLayout(listHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_section);
    m_frame = new MasterDetailFrame(
        listHolder,
        [this](const QString &name) {
            return new WorkOrderDetailView(m_container, m_router, name);
        },
        [this] { return placeholder(); });
    connect(m_frame, &MasterDetailFrame::wideChanged, this, [this](bool wide) {
        m_section->setMaximumWidth(wide ? QWIDGETSIZE_MAX : tokens::readableWidth);
        m_list->rowsView()->viewport()->update();
    });
    connect(m_frame, &MasterDetailFrame::selectionChanged, this,
            [this] { m_list->rowsView()->viewport()->update(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    m_scope->render();
}

void ProductionScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(productionFilterProvider);
    const AsyncValue<PagedList<WorkOrder>> state = m_scope->watch(productionControllerProvider);
    m_card->setContext(m_l10n, m_scope->watch(clockProvider)());
    m_section->setFilterActive(m_filter.status.has_value());
    m_section->showSearchInForce(m_filter.search.value_or(QString()));
    m_list->setState(state);
    m_list->rowsView()->viewport()->update();
    // The first work order is selected once the list has one; a new filter keeps the selection.
    const PagedList<WorkOrder> *list = state.valueOrNull();
    m_frame->offerFirst(list && !list->isEmpty() ? std::optional(list->items.first().name)
                                                 : std::nullopt);
}

QWidget *ProductionScreen::placeholder() const
{
    EmptyView::Content content;
    content.icon = glyph::precisionManufacturing;
    content.title = m_l10n->productionSelectTitle();
    content.message = m_l10n->productionSelectMessage();
    auto *view = new EmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("productionSelectPlaceholder"));
    return view;
}

QWidget *ProductionScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = glyph::precisionManufacturing;
    content.title = m_l10n->productionEmptyTitle();
    if (m_filter.search)
        content.message = m_l10n->productionEmptySearch(*m_filter.search);
    else if (m_filter.status)
        content.message = m_l10n->productionEmptyFiltered();
    else
        content.message = m_l10n->productionEmptyMessage();
    content.refresh = [&container] {
        return container.notifier(productionControllerProvider).refresh();
    };
    if (m_filter.isSet())
        content.clearFilter = [&container] {
            container.notifier(productionFilterProvider).clear();
        };
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("productionEmpty"));
    return view;
}

QCoro::Task<> ProductionScreen::chooseStatus()
{
    QPointer self(this);
    Container &container = m_container;
    const auto l10n = container.read(appLocalizationsProvider);
    QList<FilterOption<WorkOrderStatus>> options;
    for (WorkOrderStatus status : allWorkOrderStatuses())
        options.append({status, workOrderStatusLabel(status, *l10n)});
    auto sheet = showFilterSheet<WorkOrderStatus>(this, *l10n, l10n->filterTitle(), options,
                                                  container.read(productionFilterProvider).status);
    const std::optional<FilterChoice<WorkOrderStatus>> choice = co_await std::move(sheet);
    if (!self || !choice)
        co_return;
    container.notifier(productionFilterProvider).setStatus(choice->value);
}

} // namespace tavrik
