// The catalogue and order lists page on while pages come back full, whatever count of matches
// the server sends beside the rows: a count gone stale (records added since it was taken) never
// ends the list short of its last record.

#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/materials/application/materials_controller.h"
#include "features/materials/data/materials_repository.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/data/sales_order_repository.h"

#include "features/catalogue_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tavrik::test::paged_list_total_test {

constexpr int served = 45;  // two full pages and a short one
constexpr int counted = 40; // the server's count, taken before the last five came

// The list read as the user pages through it, to its end.
using ReadToTheEnd = std::function<void(Container &)>;

template<typename Controller>
ReadToTheEnd readToTheEnd(const NotifierProvider<Controller> &provider)
{
    return [&provider](Container &container) {
        const Subscription keep = container.listen(provider, [](const auto &) {});
        awaitTask(container.future(provider));
        for (int pages = 0; container.read(provider).requireValue().hasMore && pages < 5; ++pages)
            awaitTask(container.notifier(provider).loadMore());
    };
}

struct ListCase
{
    const char *list;
    QString path;
    QString listKey;
    QString startKey;
    ReadToTheEnd read;
};

class PagedListTotalTest : public CatalogueTest
{
protected:
    // Answers `served` records in pages of 20, a stale count beside each page's rows.
    void serve(const QString &path, const QString &listKey, const QString &startKey)
    {
        site.on("GET", path, [listKey, startKey](const RecordedRequest &request) {
            const int start = request.queryValue(startKey).value_or("0").toInt();
            const QJsonArray page = rows(std::clamp(served - start, 0, 20), start, [](int i) {
                const QString name = QStringLiteral("R-%1").arg(i);
                return QJsonObject{{"id", name}, {"name", name}};
            });
            return FakeReply::message(QJsonObject{{listKey, page}, {"total", counted}});
        });
    }
};

TEST_F(PagedListTotalTest, AListReadsOnToItsLastRecordWhateverTheServersCount)
{
    const QString method = QStringLiteral("/api/method/");
    const ListCase cases[] = {
        {"hardware", method + HardwareRepository::method, "hardware", "start",
         readToTheEnd(hardwareControllerProvider)},
        {"materials", method + MaterialsRepository::listMethod, "materials", "offset",
         readToTheEnd(materialsControllerProvider)},
        {"sales orders", method + SalesOrderRepository::salesOrdersPath, "orders", "offset",
         readToTheEnd(ordersControllerProvider)},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.list);
        serve(c.path, c.listKey, c.startKey);
        c.read(*container);
        QStringList starts;
        for (const RecordedRequest &request : site.requestsTo(c.path))
            starts << request.queryValue(c.startKey).value_or("?");
        EXPECT_EQ(starts, (QStringList{"0", "20", "40"}));
    }
}

} // namespace tavrik::test::paged_list_total_test
