#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

namespace tavrik {

// One of the company's warehouses. Its identifier is what every write sends back.
struct WarehouseEntry
{
    QString id;
    QString name;
    bool disabled = false;
    qint64 positions = 0; // item positions held there
    bool isShippingDefault = false;

    // A row, or the map under its own `message` (else `data`). Each text takes the first of its
    // keys holding a text, number or flag, in its text form, trimmed (null, a list or a map
    // count as absent); the flags are true only
    // for JSON true or the number 1; the positions truncate a number and read a text of a
    // whole number, anything else counting 0.
    static WarehouseEntry fromJson(const QJsonObject &row);

    friend bool operator==(const WarehouseEntry &, const WarehouseEntry &) = default;
};

size_t qHash(const WarehouseEntry &entry, size_t seed = 0);

} // namespace tavrik
