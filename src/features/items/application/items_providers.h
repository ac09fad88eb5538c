#pragma once

#include "core/state/async_provider.h"
#include "core/state/notifier_provider.h"
#include "features/items/domain/item.h"
#include "features/items/domain/unit_option.h"

#include <QList>
#include <QString>

namespace tavrik {

// The search text of the items screen, as typed (not trimmed); empty at the start.
class ItemsSearchQueryNotifier : public Notifier<QString>
{
public:
    QString build(Ref &ref) override;
    void setQuery(const QString &query);
};

// Each lives only while the items screen (or its create dialog) watches it: leaving the screen
// forgets the search and the list.
extern NotifierProvider<ItemsSearchQueryNotifier> itemsSearchQueryProvider;
// The catalogue for the search of the moment; a newer search's list replaces an older one's,
// whichever answer comes first.
extern AsyncProvider<QList<Item>> itemsListProvider;
// The units of measure, read again each time the create dialog opens.
extern AsyncProvider<QList<UnitOption>> itemsUnitsProvider;

} // namespace tavrik
