#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// The deals on the company's server ("CRM Deal"). The server shows each user only the deals
// the user owns or is assigned to; no condition of ours says so.
class DealRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString doctype = QStringLiteral("CRM Deal");

    explicit DealRepository(FrappeClient client);

    // One page, most recently changed first, with only the fields a card shows: of one stage
    // when a status is given, and whose organisation contains the search when something is left
    // of it once trimmed. A row without its name fails the page.
    QCoro::Task<ListPage<Deal>> fetchPage(int offset, std::optional<QString> search,
                                          std::optional<QString> status) const;
    // The newest 20 deals of one organisation; there is no further page.
    QCoro::Task<QList<Deal>> fetchForOrganization(QString organization) const;
    // The whole document.
    QCoro::Task<Deal> fetchOne(QString name) const;
    // Moves the deal to another stage.
    QCoro::Task<> updateStatus(QString name, QString status) const;

    friend bool operator==(const DealRepository &, const DealRepository &) = default;

private:
    QCoro::Task<ListPage<Deal>> fetchList(QList<FrappeFilter> filters, int offset) const;

    FrappeClient m_client;
};

// Rebuilt with the session's client, and with it everything that reads deals.
extern Provider<DealRepository> dealRepositoryProvider;

} // namespace tavrik
