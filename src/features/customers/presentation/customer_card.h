#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "core/pagination/paged_cards.h"
#include "features/customers/domain/customer.h"

namespace tavrik {

// A customer as the list paints it: the organisation name as title, the industry below, and
// the territory and number of employees; no status chip.
struct CustomerCard
{
    Customer customer;
    EntityRow row;

    static CustomerCard of(const Customer &customer);

    friend bool operator==(const CustomerCard &a, const CustomerCard &b)
    {
        return a.customer.name == b.customer.name && a.row == b.row;
    }
};

AsyncValue<PagedList<CustomerCard>> customerCards(const AsyncValue<PagedList<Customer>> &state);

} // namespace tavrik
