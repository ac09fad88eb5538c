#pragma once

#include "core/design/lists/crm_list_screen.h"
#include "core/pagination/kept_cards.h"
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
    // A quote's card tells the moment's expiry: kept cards hold while the clock runs on below
    // the first moment any of them would read otherwise, in the same language.
    KeptCards<Quote, QuoteCard> m_cards;
    const AppLocalizations *m_cardsLanguage = nullptr;
    QDateTime m_cardsLastMoment;
    QDateTime m_cardsChange;
};

} // namespace tavrik
