#include "core/design/lists/stage_sheet.h"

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
    if (!choice || !choice->value || *choice->value == current)
        co_return std::nullopt;
    co_return *choice->value;
}

} // namespace tavrik
