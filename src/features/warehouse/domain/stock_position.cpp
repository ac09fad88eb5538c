/*
 * Parses a stock reply into a page of positions and sums up the positions of one item.
 * StockPage::fromJson hands each object to StockPosition::fromJson and counts the other elements.
 * The StockItemDetail methods walk the positions anew on each call and cache nothing.
 */
#include "features/warehouse/domain/stock_position.h"

#include "core/json/loose_json.h"
#include "l10n/whole_figure.h"

#include <QJsonArray>

namespace tavrik {

namespace {

double quantity(const QJsonObject &row, QLatin1String key)
{
    return looseNumber(row.value(key)).value_or(0);
}

} // namespace

StockPosition StockPosition::fromJson(const QJsonObject &row)
{
    StockPosition position;
    const QJsonValue code = row.value(QLatin1String("item_code"));
    // Null counts as absent: a null `item_code` beside a `name` of "M-1" gives the code "M-1".
    const bool hasCode = !code.isUndefined() && !code.isNull();
    position.itemCode =
        looseText(hasCode ? code : row.value(QLatin1String("name"))).value_or(QString());
    position.itemName = looseText(row.value(QLatin1String("item_name")));
    position.warehouse = looseText(row.value(QLatin1String("warehouse"))).value_or(QString());
    position.actualQty = quantity(row, QLatin1String("actual_qty"));
    position.reservedQty = quantity(row, QLatin1String("reserved_qty"));
    position.projectedQty = quantity(row, QLatin1String("projected_qty"));
    position.stockUom = looseText(row.value(QLatin1String("stock_uom")));
    return position;
}

StockPage StockPage::fromJson(const QJsonValue &value)
{
    const QJsonObject body = value.toObject();
    StockPage page;
    const QJsonValue items = body.value(QLatin1String("items"));
    if (items.isArray()) {
        for (const QJsonValue &row : items.toArray()) {
            // Skipped elements still took places in the server's window. With 20 sent and 2
            // unreadable, 18 items and unreadRows 2 let the paging still advance by 20.
            if (row.isObject())
                page.items.append(StockPosition::fromJson(row.toObject()));
            else
                ++page.unreadRows;
        }
    }
    const QJsonValue total = body.value(QLatin1String("total"));
    // A figure no whole number can hold is none.
    const std::optional<qint64> reported = looseTruncatedInteger(total);
    // totalSent marks a real count: a full page of 50 without one gets total 50, which would
    // otherwise look like the end of the matches.
    page.total = reported.value_or(page.items.size());
    page.totalSent = reported.has_value();
    return page;
}

double StockItemDetail::totalActualQty() const
{
    double sum = 0;
    for (const StockPosition &p : positions)
        sum += p.actualQty;
    return sum;
}

double StockItemDetail::totalReservedQty() const
{
    double sum = 0;
    for (const StockPosition &p : positions)
        sum += p.reservedQty;
    return sum;
}

// Deficits count negatively: 5 in one warehouse and -3 in another give 2, while hasDeficit() is
// still true.
double StockItemDetail::totalProjectedQty() const
{
    double sum = 0;
    for (const StockPosition &p : positions)
        sum += p.projectedQty;
    return sum;
}

bool StockItemDetail::hasDeficit() const
{
    for (const StockPosition &p : positions) {
        if (p.projectedQty < 0)
            return true;
    }
    return false;
}

} // namespace tavrik
