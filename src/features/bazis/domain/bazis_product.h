#pragma once

#include "features/bazis/domain/bazis_material.h"
#include "features/bazis/domain/bazis_operation.h"
#include "features/bazis/domain/bazis_part.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// One product (piece of furniture) of the export with its parts, materials and operations.
struct BazisProduct
{
    QString name;
    std::optional<QString> article;
    std::optional<QString> order;
    std::optional<double> qty;
    std::optional<double> price; // in tenge
    QList<BazisPart> parts;
    QList<BazisMaterial> materials;
    QList<BazisOperation> operations;

    static BazisProduct fromJson(const QJsonObject &object);

    friend bool operator==(const BazisProduct &, const BazisProduct &) = default;
};

} // namespace tavrik
