#pragma once

#include "core/crm/status_catalog.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/deals/domain/deal.h"

namespace tavrik {

// The stages of deals ("CRM Deal Status") as the shared catalogue holds them: read once per
// session, loading, failed or loaded.
extern Provider<AsyncValue<StatusCatalog>> dealStatusCatalogProvider;

// One whole deal by its document name, kept until invalidated (a refresh, a stage change) or
// the session changes.
extern AsyncProviderFamily<Deal, QString> dealDetailProvider;

} // namespace tavrik
