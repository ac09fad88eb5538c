#pragma once

#include <QList>

#include <optional>

namespace tavrik {

// The rows of a list loaded page by page, and whether more may follow.
template<typename Row> struct PagedList
{
    QList<Row> items;
    bool hasMore = false;       // the last page came back full and no next page has failed
    bool isLoadingMore = false; // the next page is on its way

    bool isEmpty() const { return items.isEmpty(); }

    PagedList copyWith(std::optional<QList<Row>> newItems = std::nullopt,
                       std::optional<bool> newHasMore = std::nullopt,
                       std::optional<bool> newIsLoadingMore = std::nullopt) const
    {
        return {newItems.value_or(items), newHasMore.value_or(hasMore),
                newIsLoadingMore.value_or(isLoadingMore)};
    }
};

} // namespace tavrik
