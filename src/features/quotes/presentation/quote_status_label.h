#pragma once

#include "features/quotes/domain/quote_status.h"
#include "l10n/app_localizations.h"

namespace tavrik {

// The state's name in the display language ("Partly ordered").
QString quoteStatusLabel(QuoteStatus status, const AppLocalizations &l10n);

} // namespace tavrik
