#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/leads/domain/lead.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// The leads on the company's server ("CRM Lead").
class LeadRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString doctype = QStringLiteral("CRM Lead");

    explicit LeadRepository(FrappeClient client);

    // One page of the leads not yet converted, most recently changed first, with only the
    // fields a list card shows: of one stage when a status is given, and whose person's name
    // contains the search when something is left of it once trimmed.
    QCoro::Task<ListPage<Lead>> fetchPage(int offset, std::optional<QString> search,
                                          std::optional<QString> status) const;
    // The whole document.
    QCoro::Task<Lead> fetchOne(QString name) const;
    // Moves the lead to another stage.
    QCoro::Task<> updateStatus(QString name, QString status) const;

    friend bool operator==(const LeadRepository &, const LeadRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client, and with it everything that reads leads.
extern Provider<LeadRepository> leadRepositoryProvider;

} // namespace tavrik
