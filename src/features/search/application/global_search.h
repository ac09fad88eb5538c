#pragma once

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/search/domain/global_search_results.h"

#include <QString>

namespace tavrik {

// The search screen's query, as typed (untrimmed). Released with the screen: every visit
// starts empty.
class SearchQueryNotifier : public Notifier<QString>
{
public:
    QString build(Ref &ref) override;

    void set(const QString &query);
    void clear();
};

extern NotifierProvider<SearchQueryNotifier> searchQueryProvider;

// The results for a trimmed query: orders, work orders and stock read at the same time, five
// rows each. A place that fails keeps its failure in its own section; the others still show.
// A blank query is answered without any request. A query's results are dropped as soon as no
// screen shows them, so an answer for an older query changes nothing.
extern AsyncProviderFamily<GlobalSearchResults, QString> globalSearchResultsProvider;

} // namespace tavrik
