/*
 * Checks the title, icon and detail lines shown for a queued command, in English, Russian and
 * Kazakh. Each row of the table pairs a method path and its parameters with the expected texts.
 * The fixture registers the production and receiving descriptions before the test body runs, and
 * the body then describes one command per row and compares the whole result once per language.
 * Rows with absent, null, empty or zero parameters pin down which fallback the title takes and
 * which details are left out.
 */
#include "features/outbox/presentation/queued_command_descriptions.h"
#include "features/production/presentation/production_command_descriptions.h"
#include "features/warehouse/presentation/receiving_command_descriptions.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// The paths serve twice: as the command's path and, in the fallback rows, as part of the expected
// title, which shows the path in full. Being QString lets "Command: " + start concatenate.
const QString start = "tavrik_manufacturing.api.production.start_production";
const QString complete = "tavrik_manufacturing.api.production.complete_operation";
const QString receive = "tavrik_manufacturing.api.purchasing.receive_purchase_order";
const QString order = "tavrik_manufacturing.api.purchasing.create_purchase_order";
const QString ship = "tavrik_manufacturing.api.dispatch.create_delivery";

struct DescribeCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters gtest accepts there: no spaces or dashes.
    const char *name;
    QString path;
    MethodParams params;
    // Depends on the path, not on the parameters or the language: a known command whose title
    // falls back to its path keeps its own icon, while the unknown path expects 0xE5D5.
    char32_t icon;
    // English, Russian, Kazakh: the title, then the details.
    QStringList en;
    QStringList ru;
    // The item label and the fallback title use the same words here as in Russian, so equal texts
    // in those rows are expected.
    QStringList kk;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of DescribeCase.
// A failure then names the row instead of dumping its contents.
void PrintTo(const DescribeCase &c, std::ostream *out)
{
    *out << c.name;
}

class DescribePendingMutationTest : public ::testing::TestWithParam<DescribeCase>
{
protected:
    // What start-up registers.
    QueuedCommandDescriptions descriptions;

    // gtest builds a new fixture for each row, so registration starts from an empty object every
    // time and no row depends on another.
    void SetUp() override
    {
        describeProductionCommands(descriptions);
        describeReceivingCommands(descriptions);
    }
};

// Builds the expected value from one language's list, which must not be empty because its first
// entry is the title. For "Operation: ЧПУ" with three more entries, the title is that first text
// and the other three are the details.
OutboxCommandInfo expected(const DescribeCase &c, const QStringList &texts)
{
    // With a single text, mid(1) gives an empty list, so the row also asserts that no details are
    // shown.
    return {texts.first(), c.icon, texts.mid(1)};
}

} // namespace

TEST_P(DescribePendingMutationTest, InEachLanguage)
{
    const DescribeCase &c = GetParam();
    // The id appears in no expected text; only the path and parameters vary between rows.
    const PendingMutation command{"mobile-1-1", c.path, c.params};
    // EXPECT rather than ASSERT lets the other languages still be checked after a mismatch in one.
    EXPECT_EQ(descriptions.describe(command, *lookupAppLocalizations("en")), expected(c, c.en));
    EXPECT_EQ(descriptions.describe(command, *lookupAppLocalizations("ru")), expected(c, c.ru));
    EXPECT_EQ(descriptions.describe(command, *lookupAppLocalizations("kk")), expected(c, c.kk));
}

// The fallbacks differ by field. An empty operation gives way to the work order (WO-9), and a null
// work order to the sales order (SO-5), but an empty work order does not: the title becomes the
// command path although SO-5 is present. Scrap counts as zero as the number 0 or the text "0.0",
// and 1.5 is shown. A missing title does not drop the details: an order without a material request
// still lists its supplier.
INSTANTIATE_TEST_SUITE_P(
    Commands, DescribePendingMutationTest,
    ::testing::Values(
        DescribeCase{"StartProduction",
                     start,
                     {{"sales_order", "SO-12"}, {"item_code", "Шкаф-1"}},
                     0xF049,
                     {"Start production for SO-12", "Item: Шкаф-1"},
                     {"Запуск производства по SO-12", "Позиция: Шкаф-1"},
                     {"SO-12 бойынша өндірісті бастау", "Позиция: Шкаф-1"}},
        DescribeCase{"StartProductionWithoutSalesOrder",
                     start,
                     {{"item_code", ""}},
                     0xF049,
                     {"Command: " + start},
                     {"Команда: " + start},
                     {"Команда: " + start}},
        // The queued command sends its good quantity as `qty`: only a scrap that is not zero shows.
        DescribeCase{
            "CompleteOperationWithoutScrap",
            complete,
            {{"operation", "Раскрой"}, {"work_order", "WO-7"}, {"qty", 3}, {"scrap_qty", 0}},
            0xF049,
            {"Operation: Раскрой", "Work order: WO-7"},
            {"Отчёт по операции: Раскрой", "Задание: WO-7"},
            {"Операция бойынша есеп: Раскрой", "Тапсырма: WO-7"}},
        DescribeCase{"CompleteOperationWithEverything",
                     complete,
                     {{"operation", "ЧПУ"},
                      {"work_order", "WO-8"},
                      {"completed_qty", 4},
                      {"scrap_qty", 1.5}},
                     0xF049,
                     {"Operation: ЧПУ", "Work order: WO-8", "Completed: 4", "Scrap: 1.5"},
                     {"Отчёт по операции: ЧПУ", "Задание: WO-8", "Готово: 4", "Брак: 1.5"},
                     {"Операция бойынша есеп: ЧПУ", "Тапсырма: WO-8", "Дайын: 4", "Ақау: 1.5"}},
        DescribeCase{"CompleteOperationNamedByItsWorkOrder",
                     complete,
                     {{"operation", ""}, {"work_order", "WO-9"}, {"scrap_qty", "0.0"}},
                     0xF049,
                     {"Operation: WO-9", "Work order: WO-9"},
                     {"Отчёт по операции: WO-9", "Задание: WO-9"},
                     {"Операция бойынша есеп: WO-9", "Тапсырма: WO-9"}},
        DescribeCase{"CompleteOperationNamedByItsSalesOrder",
                     complete,
                     {{"work_order", QJsonValue()}, {"sales_order", "SO-5"}},
                     0xF049,
                     {"Operation: SO-5"},
                     {"Отчёт по операции: SO-5"},
                     {"Операция бойынша есеп: SO-5"}},
        DescribeCase{"CompleteOperationWithAnEmptyWorkOrder",
                     complete,
                     {{"work_order", ""}, {"sales_order", "SO-5"}},
                     0xF049,
                     {"Command: " + complete},
                     {"Команда: " + complete},
                     {"Команда: " + complete}},
        DescribeCase{"ReceivePurchaseOrder",
                     receive,
                     {{"purchase_order", "PO-3"}},
                     0xEBB8,
                     {"Receive for PO-3"},
                     {"Приёмка по PO-3"},
                     {"PO-3 бойынша қабылдау"}},
        DescribeCase{"CreatePurchaseOrder",
                     order,
                     {{"material_request", "MR-4"}, {"supplier", "ТОО Плита"}},
                     0xEBB8,
                     {"Purchase order for MR-4", "Supplier: ТОО Плита"},
                     {"Заказ поставщику по MR-4", "Поставщик: ТОО Плита"},
                     {"MR-4 бойынша тапсырыс", "Жеткізуші: ТОО Плита"}},
        DescribeCase{"CreatePurchaseOrderWithoutRequest",
                     order,
                     {{"material_request", ""}, {"supplier", "ТОО Плита"}},
                     0xEBB8,
                     {"Command: " + order, "Supplier: ТОО Плита"},
                     {"Команда: " + order, "Поставщик: ТОО Плита"},
                     {"Команда: " + order, "Жеткізуші: ТОО Плита"}},
        DescribeCase{"CreateDelivery",
                     ship,
                     {{"sales_order", "SO-6"}},
                     0xEBCB,
                     {"Delivery for SO-6"},
                     {"Отгрузка по SO-6"},
                     {"SO-6 бойынша жөнелту"}},
        DescribeCase{"UnknownCommand",
                     "app.api.something",
                     {{"sales_order", "SO-6"}},
                     0xE5D5,
                     {"Command: app.api.something"},
                     {"Команда: app.api.something"},
                     {"Команда: app.api.something"}}),
    [](const auto &info) { return std::string(info.param.name); });
