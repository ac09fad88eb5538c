#pragma once

#include "features/materials/domain/material_item.h"

#include <QList>

namespace tavrik {

// One page of the materials list, in the server's order.
struct MaterialsPage
{
    QList<MaterialItem> items;
    // The reply's rows this page took, rows that are no map included: where the server's next
    // page starts.
    qsizetype served = 0;
};

} // namespace tavrik
