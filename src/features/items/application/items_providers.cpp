/*
 * Ties the search text to the list it asks for: setQuery stores the text, and itemsListProvider
 * watches it together with the repository, so a change of either asks for the list again. The
 * units come from the same repository but do not depend on the search.
 */
#include "features/items/application/items_providers.h"

#include "core/state/repository_reading.h"
#include "features/items/data/items_repository.h"

namespace tavrik {

QString ItemsSearchQueryNotifier::build(Ref &ref)
{
    Q_UNUSED(ref);
    return {};
}

void ItemsSearchQueryNotifier::setQuery(const QString &query)
{
    setState(query);
}

NotifierProvider<ItemsSearchQueryNotifier> itemsSearchQueryProvider("itemsSearchQuery",
                                                                    Lifetime::AutoDispose);

AsyncProvider<QList<Item>> itemsListProvider(
    "itemsList",
    [](Ref ref) -> QCoro::Task<QList<Item>> {
        const QString query = ref.watch(itemsSearchQueryProvider);
        const auto repository = ref.watch(itemsRepositoryProvider);
        // Only an empty text becomes nullopt here; one of blanks alone goes on and is dropped by
        // the repository's trimming.
        auto listing =
            repository->list(query.isEmpty() ? std::nullopt : std::optional<QString>(query));
        co_return co_await std::move(listing);
    },
    Lifetime::AutoDispose);

AsyncProvider<QList<UnitOption>>
    itemsUnitsProvider("itemsUnits",
                       readRepository<&itemsRepositoryProvider, &ItemsRepository::fetchUnits>,
                       Lifetime::AutoDispose);

} // namespace tavrik
