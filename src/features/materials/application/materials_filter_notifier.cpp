/*
 * Holds the materials filter and changes it one field at a time. Each setter copies the current
 * state, replaces its own field and stores the copy, so the other fields survive.
 */
#include "features/materials/application/materials_filter_notifier.h"

namespace tavrik {

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    // No text and an empty text take the same path: " oak " becomes "oak", while three blanks
    // become none.
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

MaterialsFilter MaterialsFilterNotifier::build(Ref &)
{
    return {};
}

void MaterialsFilterNotifier::setQuery(const QString &text)
{
    MaterialsFilter next = state();
    next.query = trimmedOrNone(text);
    setState(next);
}

void MaterialsFilterNotifier::setThickness(std::optional<int> thickness)
{
    MaterialsFilter next = state();
    next.thickness = thickness;
    setState(next);
}

void MaterialsFilterNotifier::setColorFamily(const std::optional<QString> &family)
{
    MaterialsFilter next = state();
    next.colorFamily = trimmedOrNone(family);
    setState(next);
}

void MaterialsFilterNotifier::setKind(std::optional<MaterialKind> kind)
{
    MaterialsFilter next = state();
    next.kind = kind;
    setState(next);
}

void MaterialsFilterNotifier::clear()
{
    // Replaces the whole filter with a default one, the same value build() starts from.
    setState({});
}

NotifierProvider<MaterialsFilterNotifier> materialsFilterProvider("materialsFilter");

} // namespace tavrik
