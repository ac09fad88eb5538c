// The sales orders query as the server answers it, read over the server client: the page
// wrapper (`message`, else the whole reply), its orders and its total, and an order's delivery
// notes. A present value of the wrong type where a reader is strict fails with JsonTypeError;
// a reply that is not an object fails with JsonTypeError or a FrappeException kind; nothing
// else may escape.
//
// Input: the body of the reply, which answers both queries.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/api/method_body.h"
#include "core/json/json_numbers.h"
#include "features/orders/data/sales_order_repository.h"

#include "canned_http_client.h"
#include "fuzz_input.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = bytesOf(data, size);
    const SalesOrderRepository repository{clientAnswering(body)};

    try {
        constexpr int asked = 20;
        const SalesOrdersPage page = finishedNow(repository.fetchPage(asked, QStringLiteral("x")));
        const QJsonValue payload = methodBody(HttpResponse{200, {}, body}.json().toObject());
        const QJsonValue total = payload.toObject().value(QLatin1String("total"));
        // Without a total (a figure, sent as a number or as text), the reply's orders are
        // counted, and the page keeps the first of them.
        require(jsonFigure(total).has_value() ||
                    page.orders.size() == std::min<qint64>(page.total, asked),
                "without a total the page counts the reply's orders and keeps those asked for");
        require(page.orders.size() <= asked, "a page holds no more orders than it asked for");
        require(page.orders.size() <=
                    payload.toObject().value(QLatin1String("orders")).toArray().size(),
                "a page holds no more orders than the reply");
        const QDateTime now = QDateTime::currentDateTime();
        for (const SalesOrder &order : page.orders)
            order.isLateAt(now);
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    try {
        finishedNow(repository.fetchDeliveries(QStringLiteral("SO-1")));
    } catch (const FrappeException &) {
    } catch (const JsonTypeError &) {
    }
    return 0;
}
