#pragma once

#include "core/crm/crm_status_type.h"

#include <QString>

namespace tavrik {

// One stage a company defined for its leads or deals. The name is the document's name, which
// is also the value stored on a lead or deal.
struct CrmStatus
{
    QString name;
    CrmStatusType type = CrmStatusType::open;
    int position = 0; // the company's ordering

    friend bool operator==(const CrmStatus &, const CrmStatus &) = default;
};

} // namespace tavrik
