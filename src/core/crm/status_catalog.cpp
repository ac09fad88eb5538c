/*
 * Looks a stage up by exact name in a linear scan, or makes an open one up.
 */
#include "core/crm/status_catalog.h"

namespace tavrik {

CrmStatus StatusCatalog::resolve(const QString &name) const
{
    if (name.isEmpty())
        return {};
    for (const CrmStatus &status : m_statuses) {
        if (status.name == name)
            return status;
    }
    return {name, CrmStatusType::open, 0};
}

} // namespace tavrik
