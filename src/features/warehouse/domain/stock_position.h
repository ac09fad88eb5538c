#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// One item in one warehouse, as the stock query lists it. Quantities are in the item's stock
// unit; a projected quantity below zero is a deficit in that warehouse.
struct StockPosition
{
    QString itemCode; // empty when the server gave none
    std::optional<QString> itemName;
    QString warehouse; // empty when the server gave none
    double actualQty = 0;
    double reservedQty = 0;
    double projectedQty = 0;
    std::optional<QString> stockUom;

    // A present `item_code` wins even when blank; only without one does `name` stand in.
    static StockPosition fromJson(const QJsonObject &row);

    friend bool operator==(const StockPosition &, const StockPosition &) = default;
};

// One reply of the stock query.
struct StockPage
{
    QList<StockPosition> items; // in the server's order
    qint64 total = 0;           // the server's count of matches, else the number of items
    bool totalSent = false;     // the server sent its count
    qsizetype unreadRows = 0;   // elements of the reply's list that were no row, skipped

    // The reply's value (its `message`, or the whole reply); anything but an object reads as an
    // empty one, and `total` counts only when it is a JSON number.
    static StockPage fromJson(const QJsonValue &value);

    friend bool operator==(const StockPage &, const StockPage &) = default;
};

// One entry of the stock list: an item code with its name (the code when the server has none).
struct StockItem
{
    QString code;
    QString name;
    std::optional<QString> uom;

    // Items are the same item when their codes are.
    friend bool operator==(const StockItem &a, const StockItem &b) { return a.code == b.code; }
};

// One warehouse's balance of one item.
struct StockBalance
{
    QString warehouse;
    double actualQty = 0;
    double reservedQty = 0;
    double projectedQty = 0;

    friend bool operator==(const StockBalance &, const StockBalance &) = default;
};

// One item with all of its positions (at least one), zero quantities included.
struct StockItemDetail
{
    QString itemCode;
    QString itemName; // the first position's name, else the code
    std::optional<QString> stockUom;
    QList<StockPosition> positions;

    double totalActualQty() const;
    double totalReservedQty() const;
    double totalProjectedQty() const;
    // Some warehouse projects below zero; exactly zero is no deficit.
    bool hasDeficit() const;

    friend bool operator==(const StockItemDetail &, const StockItemDetail &) = default;
};

} // namespace tavrik
