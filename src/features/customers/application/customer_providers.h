#pragma once

#include "core/state/family.h"
#include "features/customers/domain/customer.h"
#include "features/deals/domain/deal.h"

#include <QList>

namespace tavrik {

// One whole customer by its document name, kept until the page refreshes or the session
// changes.
extern AsyncProviderFamily<Customer, QString> customerDetailProvider;

// The newest 20 deals of one customer, kept like the customer. A deal's stage change does not
// read them again; the customer page's refresh does.
extern AsyncProviderFamily<QList<Deal>, QString> customerDealsProvider;

} // namespace tavrik
