#pragma once

// Replies of the stock and purchasing queries as the server writes them, for the tests of the
// warehouse data and of the screens built on it.

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

inline QJsonObject stockRow(const QString &code, const QString &warehouse, double actual,
                            double projected, double reserved = 0)
{
    return {{"item_code", code},    {"item_name", "ЛДСП Белый 16 мм"}, {"warehouse", warehouse},
            {"actual_qty", actual}, {"reserved_qty", reserved},        {"projected_qty", projected},
            {"stock_uom", "Лист"}};
}

// {"message": {"items": rows, "total": n}}
inline QJsonObject stockReply(const QJsonArray &rows)
{
    return {{"message", QJsonObject{{"items", rows}, {"total", rows.size()}}}};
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
