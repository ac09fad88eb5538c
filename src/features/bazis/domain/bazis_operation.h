/*
 * Holds one operation as plain comparable values, where an empty optional means that the reply
 * gave nothing readable for that field.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// One technological operation of a product.
struct BazisOperation
{
    std::optional<QString> syncId;
    QString name;
    std::optional<double> qty;
    std::optional<double> price;
    std::optional<double> minutes;

    static BazisOperation fromJson(const QJsonObject &object);

    friend bool operator==(const BazisOperation &, const BazisOperation &) = default;
};

} // namespace tavrik
