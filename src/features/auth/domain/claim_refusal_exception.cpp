/*
 * Builds the two refusals of a claim, each with a fixed English message kept both as a QString and
 * as a std::string, so what() can return a pointer that stays valid as long as the exception.
 */
#include "features/auth/domain/claim_refusal_exception.h"

namespace tavrik {

// m_what is made from m_message, not from the parameter, which has been moved from by then; this
// needs m_message to stay declared first.
ClaimRefusalException::ClaimRefusalException(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

ClaimAlreadyClaimedException::ClaimAlreadyClaimedException()
    : ClaimRefusalException(QStringLiteral("This node already has an owner."))
{
}

ClaimCodeRefusedException::ClaimCodeRefusedException()
    : ClaimRefusalException(QStringLiteral("Invalid claim code."))
{
}

} // namespace tavrik
