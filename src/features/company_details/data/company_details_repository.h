#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/company_details/domain/company_details.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// The company's requisites on the server: reading them and saving the filled ones.
class CompanyDetailsRepository
{
public:
    static inline const QString readPath =
        QStringLiteral("tavrik_manufacturing.api.company_details.read");
    static inline const QString savePath =
        QStringLiteral("tavrik_manufacturing.api.company_details.save");

    // Replies without details; Russian in every interface language.
    static const QString readUnexpectedMessage;
    static const QString saveUnexpectedMessage;

    explicit CompanyDetailsRepository(FrappeClient client);

    QCoro::Task<CompanyDetails> fetch() const;
    // Sends the non-empty requisites as they stand (never the company or its name, which are
    // not changed here); the details as the server stored them.
    QCoro::Task<CompanyDetails> save(CompanyDetails details) const;

private:
    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const CompanyDetailsRepository>> companyDetailsRepositoryProvider;

} // namespace tavrik
