#pragma once

#include <QList>

#include <QtGlobal>

#include <optional>

namespace tavrik {

// The rows of a list loaded page by page, and whether more may follow.
template<typename Row> struct PagedList
{
    QList<Row> items;
    bool hasMore = false;       // the last page came back full and no next page has failed
    bool isLoadingMore = false; // the next page is on its way
    // Records of the server's list read but not shown as rows of their own: merged into a row
    // shown (a record the server lists in several rows) or left out (a row that cannot be read).
    qsizetype notShown = 0;

    bool isEmpty() const { return items.isEmpty(); }
    // Where the server's next page starts. A row taken out of the list (a decided request gone
    // from the server's list too) moves it back by one, as the server's list moved.
    qsizetype nextOffset() const { return items.size() + notShown; }

    PagedList copyWith(std::optional<QList<Row>> newItems = std::nullopt,
                       std::optional<bool> newHasMore = std::nullopt,
                       std::optional<bool> newIsLoadingMore = std::nullopt) const
    {
        return {newItems.value_or(items), newHasMore.value_or(hasMore),
                newIsLoadingMore.value_or(isLoadingMore), notShown};
    }
};

} // namespace tavrik
