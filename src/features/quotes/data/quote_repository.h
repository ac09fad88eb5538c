#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/quotes/domain/quote.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// The quotations on the company's server ("Quotation").
class QuoteRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString doctype = QStringLiteral("Quotation");

    explicit QuoteRepository(FrappeClient client);

    // One page, newest first: of one state when a status is given, and whose customer's name
    // contains the search when something is left of it once trimmed. A row whose status is not
    // text fails the page.
    QCoro::Task<ListPage<Quote>> fetchPage(int offset, std::optional<QString> search,
                                           std::optional<QuoteStatus> status) const;

    friend bool operator==(const QuoteRepository &, const QuoteRepository &) = default;

private:
    FrappeClient m_client;
};

extern Provider<QuoteRepository> quoteRepositoryProvider;

} // namespace tavrik
