#pragma once

#include "core/crm/status_catalog.h"
#include "core/state/async_value.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/leads/domain/lead.h"

namespace tavrik {

// The stages of leads ("CRM Lead Status") as the shared catalogue holds them: read once per
// session, loading, failed or loaded.
extern Provider<AsyncValue<StatusCatalog>> leadStatusCatalogProvider;

// One whole lead by its document name, kept until invalidated (a refresh, a stage change) or
// the session changes.
extern AsyncProviderFamily<Lead, QString> leadDetailProvider;

} // namespace tavrik
