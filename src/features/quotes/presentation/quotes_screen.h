#pragma once

#include "core/design/lists/crm_list_screen.h"
#include "features/quotes/domain/quote_filter.h"
#include "features/quotes/presentation/quote_card.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The company's quotations, newest first: a search on the customer's name, a filter of the
// eight states, one read-only card per quote, and an empty view worded by the filter. The
// filter and the pages loaded live for the run.
class QuotesScreen : public CrmListScreen<QuoteCard>
{
    Q_OBJECT
public:
    explicit QuotesScreen(Container &container, QWidget *parent = nullptr);

protected:
    void render() override;
    QWidget *emptyView() const override;

private:
    QCoro::Task<> chooseStatusFilter();

    QuoteFilter m_filter;
};

} // namespace tavrik
