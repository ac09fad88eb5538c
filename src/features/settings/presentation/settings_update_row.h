#pragma once

#include "core/updates/app_update.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrik {

class AppLocalizations;

// The update line of the connection card. Without an update: "Check for updates", "Latest
// version is installed" (or, when the last check was not answered, that it could not be
// checked) and a button that checks (a spinner while a check runs). With one: the update's
// headline and version, and a button that opens the update dialog.
class SettingsUpdateRow : public QWidget
{
    Q_OBJECT
public:
    SettingsUpdateRow(const AppLocalizations &l10n, const std::optional<AppUpdate> &available,
                      bool isChecking, bool checkFailed, std::function<void()> onCheck,
                      std::function<void()> onOpenUpdate, QWidget *parent = nullptr);
};

} // namespace tavrik
