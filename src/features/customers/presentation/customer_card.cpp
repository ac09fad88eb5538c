/*
 * Maps a customer to the row the list paints, and a paged list of customers to a paged list of
 * such cards.
 */
#include "features/customers/presentation/customer_card.h"
#include "core/design/theme/glyphs.h"

namespace tavrik {

CustomerCard CustomerCard::of(const Customer &customer)
{
    EntityRow row;
    row.title = customer.organizationName;
    row.subtitle = customer.industry;
    // Absent values add no entry, so a customer with neither territory nor employees has an empty
    // meta line.
    if (customer.territory)
        row.meta.push_back({glyph::warehouse, *customer.territory});
    if (customer.noOfEmployees)
        row.meta.push_back({glyph::accountCircle, *customer.noOfEmployees});
    return {customer, std::move(row)};
}

AsyncValue<PagedList<CustomerCard>> customerCards(const AsyncValue<PagedList<Customer>> &state)
{
    return pagedCards<CustomerCard>(state, &CustomerCard::of);
}

} // namespace tavrik
