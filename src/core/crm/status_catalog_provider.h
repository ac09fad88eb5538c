#pragma once

#include "core/crm/status_catalog.h"
#include "core/state/family.h"

namespace tavrik {

// The catalogue of one status DocType ("CRM Lead Status", "CRM Deal Status"), read once per
// session and kept for the run. A user who may not read the DocType gets the empty catalogue;
// any other failure is the member's error.
extern AsyncProviderFamily<StatusCatalog, QString> statusCatalogProvider;

// The catalogue once it is loaded; the empty one while it loads or after it failed, so that
// every stage shows as open and filter sheets offer only "All".
StatusCatalog catalogOrEmpty(const AsyncValue<StatusCatalog> &state);

} // namespace tavrik
