#pragma once

#include "features/bazis/domain/bazis_product.h"
#include "features/bazis/domain/bazis_totals.h"

#include <QJsonObject>
#include <QList>

namespace tavrik {

// What the server read from an export: its products and the totals it counted.
struct BazisInspectResult
{
    QList<BazisProduct> products;
    BazisTotals totals; // all zeros when the reply has none

    // Reads the reply's object, or the object in its `message` or `data`.
    static BazisInspectResult fromJson(const QJsonObject &object);

    friend bool operator==(const BazisInspectResult &, const BazisInspectResult &) = default;
};

} // namespace tavrik
