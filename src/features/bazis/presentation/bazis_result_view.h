#pragma once

#include "features/bazis/domain/bazis_import_result.h"

#include <functional>

class QWidget;

namespace tavrik {

class AppLocalizations;

// What the import made: a banner, a card per product with the state of its bill of materials
// and what is left to the designer, and the button that starts over with another export.
QWidget *bazisResultView(const BazisImportResult &result, const AppLocalizations &l10n,
                         std::function<void()> uploadAnother);

} // namespace tavrik
