#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/show_filter_sheet.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tavrik {

// The catalogue's stages as the choices of a filter sheet, each labelled by its name.
QList<FilterOption<QString>> stageOptions(const StatusCatalog &catalog);

// Offers the catalogue's stages in a filter sheet titled "Stage", the current one marked (the
// sheet offers only "All" while the catalogue is not loaded). Completes with the stage chosen
// when it differs from `current`, else none.
QCoro::Task<std::optional<QString>> pickStage(QWidget *over,
                                              std::shared_ptr<const AppLocalizations> l10n,
                                              StatusCatalog catalog, QString current);

} // namespace tavrik
