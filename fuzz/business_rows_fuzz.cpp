// The rows of the business queries as the server sends them — work orders, operations,
// workstations and their queues, sales orders and their deliveries, leads, staff, stock,
// purchasing choices, notifications, the hardware and materials catalogues, warehouses, the
// messaging channels with their deliveries and work instructions, the commands' results, the
// daily summary and its proactive events — each read by its record reader. A present value of
// the wrong type may fail a strict reader with JsonTypeError; nothing else may escape, and
// every reader returns.
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/api/module_methods.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/leads/domain/lead.h"
#include "features/materials/data/materials_repository.h"
#include "features/operations/data/operations_repository.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/domain/sales_order_delivery.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/domain/complete_operation_result.h"
#include "features/production/domain/start_production_result.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/work_order_operation.h"
#include "features/production/domain/workstation_item.h"
#include "features/team/domain/position_option.h"
#include "features/team/domain/team_command_results.h"
#include "features/team/domain/team_member.h"
#include "features/today/domain/proactive_event.h"
#include "features/today/domain/today_summary.h"
#include "features/warehouse/domain/delivery_result.h"
#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/purchasing_choices.h"
#include "features/warehouse/domain/receipt_result.h"
#include "features/warehouse/domain/stock_position.h"
#include "features/warehouses/data/warehouses_repository.h"

#include "l10n/lookup_app_localizations.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

template<typename Read> void strictly(Read read)
{
    try {
        read();
    } catch (const JsonTypeError &) {
        // A strict reader refuses a present value of the wrong type: the promised failure.
    }
}

// The catalogue readers never refuse a row, and what they read is written back unchanged.
void readCatalogues(const QJsonObject &row)
{
    static const auto l10n = lookupAppLocalizations(QStringLiteral("ru"));
    const HardwareItem hardware = HardwareItem::fromJson(row);
    require(HardwareItem::fromJson(hardware.toJson()) == hardware, "hardware reads back the same");
    hardware.displayTitle();
    hardware.formattedCup(*l10n);
    hardware.formattedLoad(*l10n);
    hardware.formattedOpeningAngle(*l10n);
    const MaterialItem material = MaterialItem::fromJson(row);
    require(MaterialItem::fromJson(material.toJson()) == material,
            "a material reads back the same");
    material.formattedSheetDimensions(*l10n);
    material.formattedThickness(*l10n);
    material.localizedColorFamily(*l10n);
    HardwareRepository::pageOf(row);
    MaterialsRepository::pageOf(row);
    // The row as a whole reply, read over the server client: a page of a paged list goes on
    // after every row it took, read or skipped, and takes no more than it asked for.
    const FrappeClient client = clientAnswering(QJsonDocument(row).toJson());
    const ListPage<HardwareItem> hardwarePage =
        finishedNow(HardwareRepository(client).fetchHardware({}, 0, {}, {}));
    require(hardwarePage.served <= HardwareRepository::pageSize &&
                hardwarePage.rows.size() <= hardwarePage.served,
            "a hardware page takes at most the rows asked for and shows no more than it took");
    const ListPage<MaterialItem> materialsPage =
        finishedNow(MaterialsRepository(client).fetchMaterials(0, {}, {}, {}, {}));
    require(materialsPage.served <= MaterialsRepository::pageSize &&
                materialsPage.rows.size() <= materialsPage.served,
            "a materials page takes at most the rows asked for and shows no more than it took");
    try {
        MaterialsRepository::createdOf(row);
    } catch (const UnexpectedMaterialReply &) {
        // A reply without the created material: the promised failure.
    }
}

// The messaging readers are strict: a wrong type fails with JsonTypeError and nothing else.
void readMessaging(const QJsonObject &row)
{
    strictly([&] { ChannelConfig::fromJson(row); });
    strictly([&] { MessagingChannels::fromJson(ModuleMethods::messageOf(row)); });
    strictly([&] { ChannelTestResult::fromJson(row); });
    strictly([&] {
        const ChannelIdentity identity = ChannelIdentity::fromJson(row);
        require(!identity.isLinked() || identity.enabled, "a linked identity is enabled");
    });
    strictly([&] { ChannelSettingsRepository::identitiesOf(row); });
    strictly([&] {
        const NotificationDelivery delivery = NotificationDelivery::fromJson(row);
        require(!delivery.canRetry() || delivery.canCancel(),
                "what can be retried can be cancelled");
    });
    strictly([&] { DeliveryBoard::fromJson(ModuleMethods::messageOf(row)); });
    strictly([&] {
        const WorkInstructionRow instruction = WorkInstructionRow::fromJson(row);
        if (instruction.responseSeconds)
            elapsedText(*instruction.responseSeconds);
    });
    strictly([&] { OperationsRepository::instructionsOf(row); });
}

void readRow(const QJsonObject &row)
{
    const QDateTime now = QDateTime::currentDateTime();
    const WorkOrder order = WorkOrderRepository::fromJson(row);
    require(order.progress() >= 0 && order.progress() <= 1, "progress stays within 0 and 1");
    order.isLateAt(now);
    order.title();
    const WorkOrderOperation operation = WorkOrderOperation::fromJson(row);
    operation.canComplete();
    operation.title();
    strictly([&] { WorkstationItem::fromJson(row); });
    strictly([&] { StationOperation::fromJson(row).toWorkOrderOperation(); });
    strictly([&] { SalesOrder::fromJson(row).isLateAt(now); });
    strictly([&] { SalesOrderDelivery::fromJson(row); });
    strictly([&] { Lead::fromJson(row); });
    strictly([&] { TeamMember::fromJson(row); });
    strictly([&] { PositionOption::fromJson(row); });
    strictly([&] { TeamInviteResult::fromJson(row); });
    strictly([&] { ChangePositionResult::fromJson(row); });
    strictly([&] { DeactivateResult::fromJson(row); });
    strictly([&] { ReactivateResult::fromJson(row); });
    strictly([&] { StockPosition::fromJson(row); });
    strictly([&] { OrderableMaterialRequest::fromJson(row); });
    strictly([&] { ReceivablePurchaseOrder::fromJson(row); });
    readCatalogues(row);
    const WarehouseEntry warehouse = WarehouseEntry::fromJson(row);
    require(warehouse.id == warehouse.id.trimmed(), "a warehouse's identifier is trimmed");
    WarehousesRepository::readWritten(row);
    try {
        WarehousesRepository::readListing(row);
    } catch (const FrappeException &) {
        // A listing that holds no list is the promised failure.
    }
    readMessaging(row);
}

void readResult(const QJsonValue &value)
{
    StartProductionResult::fromJson(value);
    CompleteOperationResult::fromJson(value);
    PurchaseOrderResult::fromJson(value);
    ReceiptResult::fromJson(value);
    DeliveryResult::fromJson(value);
    strictly([&] {
        const StockPage stock = StockPage::fromJson(value);
        const QJsonValue list = value.toObject().value(QLatin1String("items"));
        require(stock.items.size() + stock.unreadRows ==
                    (list.isArray() ? list.toArray().size() : 0),
                "every element of a stock answer is a position or is counted as skipped");
    });
    TodaySummary::fromJson(value);
    for (const ProactiveEvent &event : readPendingEvents(value)) {
        require(!event.id.isEmpty(), "an event kept has an identifier");
        if (event.subject)
            event.subject->route();
        for (const EventAction &action : event.actions)
            require(!action.id.isEmpty() && !action.label.isEmpty(), "an action has id and label");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytesOf(data, size));
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    readResult(value);
    if (document.isObject())
        readRow(document.object());
    for (const QJsonValue &element : document.array()) {
        readResult(element);
        if (element.isObject())
            readRow(element.toObject());
    }
    return 0;
}
