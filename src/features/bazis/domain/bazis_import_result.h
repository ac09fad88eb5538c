#pragma once

#include "features/bazis/domain/bazis_imported_product.h"
#include "features/bazis/domain/bazis_totals.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// The import's answer: what it did for each product of the export.
struct BazisImportResult
{
    std::optional<QString> company; // an empty text stays empty
    BazisTotals totals;
    QList<BazisImportedProduct> products;

    // Reads the reply's object, or the object in its `message` or `data`.
    static BazisImportResult fromJson(const QJsonObject &object);

    friend bool operator==(const BazisImportResult &, const BazisImportResult &) = default;
};

} // namespace tavrik
