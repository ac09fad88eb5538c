/*
 * Checks the stock reservation card at two levels: the plain mapping from order status to chip,
 * run over the whole list of statuses, and the texts of a placed card in a Kazakh display.
 */
#include "features/orders/presentation/order_stock_reservation_section.h"

#include "features/orders/order_section_fixture.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

TEST(OrderStockReservationTest, TheChipFollowsTheStatus)
{
    for (const SalesOrderStatus status : allSalesOrderStatuses()) {
        // Two statuses give the success chip and the other six the info chip.
        const bool writtenOff =
            status == SalesOrderStatus::toDeliverAndBill || status == SalesOrderStatus::toDeliver;
        const StockReservationChip chip = stockReservationChipOf(status);
        EXPECT_EQ(chip.label, writtenOff ? "Списано в цех" : "Зарезервировано")
            << wireOf(status).toStdString();
        EXPECT_EQ(chip.intent, writtenOff ? StatusIntent::success : StatusIntent::info);
    }
    // Pins the size of the list, so a status added later fails here until somebody has decided
    // which chip it gets.
    EXPECT_EQ(allSalesOrderStatuses().size(), 8);
}

class OrderStockReservationSectionTest : public OrderSectionTest
{
};

TEST_F(OrderStockReservationSectionTest, SpeaksRussianInAKazakhDisplayAndAsksNothing)
{
    makeContainer("kk");
    SalesOrder order = orderNamed("SO-0042");
    order.status = SalesOrderStatus::toBill;
    auto *section = place(new OrderStockReservationSection(order));
    const QStringList texts = textsIn(section);
    EXPECT_TRUE(texts.contains("Листовой раскрой & деловые остатки"));
    EXPECT_TRUE(texts.contains("Под заказ SO-0042 выделены складские позиции и проверена карта "
                               "раскроя (Best-fit)."));
    EXPECT_TRUE(texts.contains("Деловой остаток (Offcut) учтен"));
    EXPECT_TRUE(texts.contains("QR / Штрихкод готов"));
    EXPECT_EQ(chipsIn(section), QStringList{"Зарезервировано"});
    // Waits for the site to be idle first; an empty list read at once could merely mean that a
    // request had not arrived yet.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requests().isEmpty());
}

} // namespace
