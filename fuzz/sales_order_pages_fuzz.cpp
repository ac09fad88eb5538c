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

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = bytesOf(data, size);
    const SalesOrderRepository repository{clientAnswering(body)};

    try {
        constexpr int asked = 20;
        const ListPage<SalesOrder> page =
            finishedNow(repository.fetchPage(asked, QStringLiteral("x")));
        const QJsonValue payload = methodBody(HttpResponse{200, {}, body}.json().toObject());
        const QJsonValue total = payload.toObject().value(QLatin1String("total"));
        // A count comes only from a figure (sent as a number or as text), and is never below 0.
        require(!page.total || (jsonFigure(total).has_value() && *page.total >= 0),
                "the page's count is the server's figure, and no count is below zero");
        require(page.rows.size() <= page.served && page.served <= asked,
                "a page takes no more orders than it asked for and shows no more than it took");
        require(page.served <= payload.toObject().value(QLatin1String("orders")).toArray().size(),
                "a page holds no more orders than the reply");
        const QDateTime now = QDateTime::currentDateTime();
        for (const SalesOrder &order : page.rows)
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
