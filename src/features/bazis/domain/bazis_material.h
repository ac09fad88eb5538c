/*
 * Holds one material line as plain values compared field by field; only the name is not optional,
 * and it is empty when the reply has no readable one.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// One material line of a product.
struct BazisMaterial
{
    std::optional<QString> syncId;
    QString name;
    std::optional<QString> code;
    std::optional<QString> owner;
    std::optional<QString> kind;
    std::optional<QString> unit;
    std::optional<double> qty;
    std::optional<double> price;

    static BazisMaterial fromJson(const QJsonObject &object);

    friend bool operator==(const BazisMaterial &, const BazisMaterial &) = default;
};

} // namespace tavrik
