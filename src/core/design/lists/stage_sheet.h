#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/show_filter_sheet.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrik {

class WriteRun;

// The catalogue's stages as the choices of a filter sheet, each labelled by its name.
QList<FilterOption<QString>> stageOptions(const StatusCatalog &catalog);

// Offers the catalogue's stages in a filter sheet titled "Stage", the current one marked (the
// sheet offers only "All" while the catalogue is not loaded). Completes with the stage chosen
// when it differs from `current`, else none.
QCoro::Task<std::optional<QString>> pickStage(QWidget *over,
                                              std::shared_ptr<const AppLocalizations> l10n,
                                              StatusCatalog catalog, QString current);

// A record page's stage change: offers the stages (as pickStage), then saves the one chosen as
// one write of `writes`, busy from the choice until `save` ended (it reads the record again and
// waits for that). Offers nothing while a save runs.
QCoro::Task<> changeStage(WriteRun *writes, QWidget *over,
                          std::shared_ptr<const AppLocalizations> l10n, StatusCatalog catalog,
                          QString current, std::function<QCoro::Task<>(QString stage)> save);

// Shows the run's saves on a record page's stage field, which the page draws anew with each
// reading: disabled while one runs, and named so that the focus finds it again afterwards.
void bindStageField(WriteRun *writes, QWidget *field);

} // namespace tavrik
