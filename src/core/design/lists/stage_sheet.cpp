/*
 * Lets the user move a record to another stage. changeStage awaits pickStage, which awaits a
 * filter sheet filled by stageOptions, and only a stage that differs from the current one reaches
 * the write run. That run also drives the stage field, which is disabled while it is busy.
 */
#include "core/design/lists/stage_sheet.h"

#include "core/design/overlays/write_run.h"

#include <QPointer>
#include <QWidget>

namespace tavrik {

QList<FilterOption<QString>> stageOptions(const StatusCatalog &catalog)
{
    QList<FilterOption<QString>> options;
    for (const CrmStatus &status : catalog.statuses())
        options.append({status.name, status.name});
    return options;
}

QCoro::Task<std::optional<QString>> pickStage(QWidget *over,
                                              std::shared_ptr<const AppLocalizations> l10n,
                                              StatusCatalog catalog, QString current)
{
    const std::optional<QString> marked = current.isEmpty() ? std::nullopt : std::optional(current);
    auto sheet =
        showFilterSheet<QString>(over, *l10n, l10n->leadsStage(), stageOptions(catalog), marked);
    const std::optional<FilterChoice<QString>> choice = co_await std::move(sheet);
    // No choice, a choice without a value and the current stage all mean nothing to save: with
    // "New" as current, picking "New" completes with none.
    if (!choice || !choice->value || *choice->value == current)
        co_return std::nullopt;
    co_return *choice->value;
}

QCoro::Task<> changeStage(WriteRun *writes, QWidget *over,
                          std::shared_ptr<const AppLocalizations> l10n, StatusCatalog catalog,
                          QString current, std::function<QCoro::Task<>(QString stage)> save)
{
    if (writes->isBusy())
        co_return;
    // The run may be destroyed while the sheet is open; the QPointer is then null after the wait.
    const QPointer<WriteRun> run(writes);
    auto sheet = pickStage(over, std::move(l10n), std::move(catalog), std::move(current));
    const std::optional<QString> stage = co_await std::move(sheet);
    if (!run || !stage)
        co_return;
    run->start([save, chosen = *stage] { return save(chosen); });
}

void bindStageField(WriteRun *writes, QWidget *field)
{
    field->setObjectName(QStringLiteral("stageField"));
    writes->bind(field, [field](bool busy) { field->setEnabled(!busy); });
}

} // namespace tavrik
