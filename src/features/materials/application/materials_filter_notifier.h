#pragma once

#include "core/state/notifier_provider.h"
#include "features/materials/domain/materials_filter.h"

namespace tavrik {

// The filter of the materials list. Kept for the run, also across sessions.
class MaterialsFilterNotifier : public Notifier<MaterialsFilter>
{
public:
    MaterialsFilter build(Ref &ref) override;

    // Trimmed; nothing left clears the search.
    void setQuery(const QString &text);
    void setThickness(std::optional<int> thickness);
    // Trimmed; none or nothing left clears the colour family.
    void setColorFamily(const std::optional<QString> &family);
    void setKind(std::optional<MaterialKind> kind);
    void clear();
};

extern NotifierProvider<MaterialsFilterNotifier> materialsFilterProvider;

} // namespace tavrik
