#pragma once

#include "features/bazis/domain/bazis_product.h"

#include <memory>

class QWidget;

namespace tavrik {

class AppLocalizations;

// A product of the preview: its name and facts, and its parts, materials or operations as
// chosen on its segments.
QWidget *bazisProductCard(std::shared_ptr<const BazisProduct> product,
                          const std::shared_ptr<const AppLocalizations> &texts);

} // namespace tavrik
