#pragma once

#include "core/crm/crm_status.h"

#include <QList>

namespace tavrik {

// The stages of one status DocType, in the server's order (ascending position); empty when the
// user may not read them.
class StatusCatalog
{
public:
    StatusCatalog() = default;
    explicit StatusCatalog(QList<CrmStatus> statuses)
        : m_statuses(std::move(statuses))
    {
    }

    const QList<CrmStatus> &statuses() const { return m_statuses; }
    bool isEmpty() const { return m_statuses.isEmpty(); }

    // The stage of that name (the first one when names repeat). A name the catalogue does not
    // hold is shown as it is, as an open stage, so a record always shows its stored status.
    CrmStatus resolve(const QString &name) const;

    friend bool operator==(const StatusCatalog &, const StatusCatalog &) = default;

private:
    QList<CrmStatus> m_statuses;
};

} // namespace tavrik
