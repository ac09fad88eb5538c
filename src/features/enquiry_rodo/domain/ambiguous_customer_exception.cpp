/*
 * Keeps the message a second time as std::string, so the pointer from what() stays valid as long
 * as the exception.
 */
#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"

namespace tavrik {

AmbiguousCustomerException::AmbiguousCustomerException(QString message,
                                                       QList<CustomerCandidate> candidates)
    : m_message(std::move(message))
    , m_candidates(std::move(candidates))
    , m_what(m_message.toStdString())
{
}

} // namespace tavrik
