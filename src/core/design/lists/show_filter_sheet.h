#pragma once

#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace tavrik {

// One choice of a filter sheet; its value is compared with the current selection by equality.
template<typename T> struct FilterOption
{
    T value;
    QString label;
};

// What the user chose in a filter sheet: a value, or none for "All".
template<typename T> struct FilterChoice
{
    std::optional<T> value;
};

// Opens a filter sheet of those labels and completes with the index tapped, or -1 when it was
// closed without a choice.
QCoro::Task<int> openFilterSheet(QWidget *parent, QString title, QString closeLabel,
                                 QStringList labels, QList<bool> selected);

namespace detail {

template<typename T>
QCoro::Task<std::optional<FilterChoice<T>>> choiceOf(QCoro::Task<int> picked, std::vector<T> values)
{
    const int index = co_await std::move(picked);
    if (index < 0)
        co_return std::nullopt;
    if (index == 0)
        co_return FilterChoice<T>{std::nullopt};
    co_return FilterChoice<T>{values.at(static_cast<std::size_t>(index - 1))};
}

} // namespace detail

// Offers "All" and the options in a bottom sheet, the current selection checked ("All" when it
// is none). Completes with none when the sheet was closed without a choice (leave the filter as
// it is), else with the choice, whose value is none for "All" (no filter).
template<typename T>
QCoro::Task<std::optional<FilterChoice<T>>>
showFilterSheet(QWidget *parent, const AppLocalizations &l10n, QString title,
                const QList<FilterOption<T>> &options, const std::optional<T> &selected)
{
    QStringList labels{l10n.filterAll()};
    QList<bool> marked{!selected.has_value()};
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(options.size()));
    for (const FilterOption<T> &option : options) {
        labels.append(option.label);
        marked.append(selected.has_value() && option.value == *selected);
        values.push_back(option.value);
    }
    return detail::choiceOf<T>(openFilterSheet(parent, std::move(title), l10n.filterClose(),
                                               std::move(labels), std::move(marked)),
                               std::move(values));
}

} // namespace tavrik
