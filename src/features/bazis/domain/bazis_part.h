/*
 * Holds one part as plain comparable values; a dimension is absent when the reply has no readable
 * number for it, and the edges are then an empty list rather than an absent one.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// One panel part of a product; lengths in millimetres.
struct BazisPart
{
    std::optional<QString> block;
    QString name;
    std::optional<QString> code;
    std::optional<QString> kind;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> thickness;
    std::optional<double> qty;
    QStringList edges;

    static BazisPart fromJson(const QJsonObject &object);

    friend bool operator==(const BazisPart &, const BazisPart &) = default;
};

} // namespace tavrik
