#pragma once

#include "core/design/detail/detail_actions.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

namespace tavrik {

// The call, WhatsApp and e-mail buttons of a sales record's page, named `<prefix>Call`,
// `<prefix>WhatsApp` and `<prefix>Email`. A button without its value stays on screen,
// disabled; what the launch returns is not used.
DetailActions *contactButtons(const AppLocalizations &l10n, const std::optional<QString> &mobileNo,
                              const std::optional<QString> &email, const QString &namePrefix);

} // namespace tavrik
