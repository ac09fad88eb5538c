#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/quotes/domain/quote_filter.h"
#include "features/quotes/presentation/quote_card.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class WatchScope;

// The company's quotations, newest first: a search on the customer's name, a filter of the
// eight states, one read-only card per quote, and an empty view worded by the filter. The
// filter and the pages loaded live for the run.
class QuotesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit QuotesScreen(Container &container, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<QuoteCard> *list() const { return m_list; }

private:
    void render();
    QWidget *emptyView() const;
    QCoro::Task<> chooseStatusFilter();

    Container &m_container;
    WatchScope *m_scope;
    CrmListSection *m_section;
    PagedListView<QuoteCard> *m_list;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QuoteFilter m_filter;
};

} // namespace tavrik
