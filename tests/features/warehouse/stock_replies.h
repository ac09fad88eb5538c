#pragma once

// Replies of the stock and purchasing queries as the server writes them, for the tests of the
// warehouse data and of the screens built on it.

#include "support/fake_site.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tavrik::test {

inline QJsonObject stockRow(const QString &code, const QString &warehouse, double actual,
                            double projected, double reserved = 0)
{
    return {{"item_code", code},    {"item_name", "ЛДСП Белый 16 мм"}, {"warehouse", warehouse},
            {"actual_qty", actual}, {"reserved_qty", reserved},        {"projected_qty", projected},
            {"stock_uom", "Лист"}};
}

// {"message": {"items": rows, "total": n}}: `total` is the server's count of every match, the
// rows of this answer unless told otherwise.
inline QJsonObject stockReply(const QJsonArray &rows, std::optional<qsizetype> total = {})
{
    return {{"message", QJsonObject{{"items", rows}, {"total", total.value_or(rows.size())}}}};
}

// A stand-in of the stock query over `count` items, item i held in 1 + i % 3 warehouses, that
// counts `limit` and `offset` in rows (an item's rows may fall into two pages) or in items
// (every row of an item in one answer, so an answer may hold more rows than asked), and sends
// its count (of rows or of items, as it pages) only when told to. A search for an item's exact
// code answers that item's rows.
struct StockStandIn
{
    enum class Paging { byRow, byItem };

    Paging paging = Paging::byRow;
    bool sendsTotal = false;
    int count = 0;

    static QString codeOf(int item)
    {
        return QStringLiteral("ITEM-%1").arg(item, 3, 10, QChar('0'));
    }
    static QString nameOf(int item) { return QStringLiteral("Плита %1").arg(item); }
    static QStringList warehousesOf(int item)
    {
        QStringList warehouses;
        for (int w = 0; w <= item % 3; ++w)
            warehouses << QStringLiteral("Склад %1").arg(w + 1);
        return warehouses;
    }
    static QJsonArray rowsOf(int item)
    {
        QJsonArray rows;
        for (const QString &warehouse : warehousesOf(item)) {
            QJsonObject row = stockRow(codeOf(item), warehouse, 5, 4, 1);
            row["item_name"] = nameOf(item);
            rows.append(row);
        }
        return rows;
    }
    // The first of the rows listing `item`, counted over every item's rows in order.
    static int firstRowOf(int item)
    {
        int row = 0;
        for (int i = 0; i < item; ++i)
            row += 1 + i % 3;
        return row;
    }

    FakeReply answer(const RecordedRequest &request) const
    {
        const int offset = request.queryValue("offset").value_or("0").toInt();
        const int limit = request.queryValue("limit").value_or("20").toInt();
        if (const std::optional<QString> search = request.queryValue("search")) {
            for (int i = 0; i < count; ++i)
                if (codeOf(i) == *search)
                    return FakeReply::json(replyOf(rowsOf(i), std::nullopt));
            return FakeReply::json(replyOf({}, std::nullopt));
        }
        QJsonArray all;
        QJsonArray page;
        for (int i = 0; i < count; ++i) {
            for (const QJsonValue &row : rowsOf(i)) {
                const int place = paging == Paging::byRow ? int(all.size()) : i;
                if (place >= offset && place < offset + limit)
                    page.append(row);
                all.append(row);
            }
        }
        const int total = paging == Paging::byRow ? int(all.size()) : count;
        return FakeReply::json(replyOf(page, sendsTotal ? std::optional(total) : std::nullopt));
    }

private:
    static QJsonObject replyOf(const QJsonArray &rows, std::optional<int> total)
    {
        QJsonObject body{{"items", rows}};
        if (total)
            body.insert("total", *total);
        return {{"message", body}};
    }
};

// A site whose search matches a part of the code and which pages by row, listing one warehouse's
// stock after another: "M-1" also finds "M-10" … "M-150", and its own three warehouses (10, 11 and
// 12 in stock) fall on three pages of 50. Unsearched, it lists "M-1" first.
inline FakeReply partOfCodeSearchPagedByRow(const RecordedRequest &request)
{
    const QString search = request.queryValue("search").value_or(QString());
    QStringList codes{"M-1"};
    for (int i = 10; i <= 150; ++i)
        codes << QStringLiteral("M-%1").arg(i);
    QJsonArray matches;
    for (int warehouse = 1; warehouse <= 3; ++warehouse) {
        for (const QString &code : codes) {
            if (code.contains(search))
                matches.append(stockRow(code, QStringLiteral("Склад %1").arg(warehouse),
                                        code == "M-1" ? 9 + warehouse : 1, 1));
        }
    }
    const int offset = request.queryValue("offset").value_or("0").toInt();
    const int limit = request.queryValue("limit").value_or("20").toInt();
    QJsonArray page;
    for (int row = offset; row < std::min(offset + limit, int(matches.size())); ++row)
        page.append(matches[row]);
    return FakeReply::json(QJsonObject{{"message", QJsonObject{{"items", page}}}});
}

inline QJsonObject requestRow(const QString &name, const QString &neededOn = {},
                              double orderedPercent = 0)
{
    QJsonObject row{
        {"name", name}, {"requested_on", "2024-05-02"}, {"ordered_percent", orderedPercent}};
    if (!neededOn.isEmpty())
        row.insert("needed_on", neededOn);
    return row;
}

inline QJsonObject purchaseOrderRow(const QString &name, const QString &supplier = {},
                                    double total = 0, double receivedPercent = 0)
{
    return {{"name", name},
            {"supplier", supplier},
            {"expected_on", "2024-06-01"},
            {"received_percent", receivedPercent},
            {"total", total}};
}

} // namespace tavrik::test
