#pragma once

#include "features/production/domain/start_production_result.h"
#include "features/warehouse/domain/delivery_result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// What an order command's answer comes to on screen: a message, perhaps a dialog with the
// details of a refusal, and whether the placing screen reads the order again.
struct CommandOutcome
{
    struct Dialog
    {
        QString title;
        QString message;
        QStringList lines;

        friend bool operator==(const Dialog &, const Dialog &) = default;
    };

    QString message;
    std::optional<Dialog> dialog;
    bool complete = false;

    friend bool operator==(const CommandOutcome &, const CommandOutcome &) = default;
};

// The server's answer to starting production for `order`. Shortages are written in the
// language's decimal pattern.
CommandOutcome startProductionOutcome(const StartProductionResult &result, const QString &order,
                                      const AppLocalizations &l10n, const DisplayFormats &formats);

// The server's answer to creating a delivery for an order. A named delivery note counts as
// created, whatever the status beside it.
CommandOutcome createDeliveryOutcome(const DeliveryResult &result, const AppLocalizations &l10n);

} // namespace tavrik
