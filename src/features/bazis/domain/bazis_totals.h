#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The counts the server reports for a whole export.
struct BazisTotals
{
    qint64 products = 0;
    qint64 parts = 0;
    qint64 materials = 0;
    qint64 operations = 0;

    static BazisTotals fromJson(const QJsonObject &object);
    // The totals of a reply's `totals` value: all zeros unless it is an object.
    static BazisTotals fromJsonValue(const QJsonValue &value);

    friend bool operator==(const BazisTotals &, const BazisTotals &) = default;
};

} // namespace tavrik
