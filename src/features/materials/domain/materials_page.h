#pragma once

#include "features/materials/domain/material_item.h"

#include <QList>

namespace tavrik {

// One page of the materials list, in the server's order.
struct MaterialsPage
{
    QList<MaterialItem> items;
};

} // namespace tavrik
