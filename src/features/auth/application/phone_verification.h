#pragma once

#include "core/auth/auth_repository.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavrik {

// The phone check both sign-up pages share: the server sends an SMS code to a number, and the
// code typed back is checked against the SMS session the server opened for it.
class PhoneVerification
{
public:
    struct SentCode
    {
        QString sessionId;
        // Filled in by development servers, which send no SMS; empty otherwise.
        QString devCode;
    };

    // A number is typed once there is more than the country prefix.
    static bool hasNumber(const QString &phone);

    static QCoro::Task<SentCode> sendCode(AuthRepository repository, QString serverUrl,
                                          QString phone);
    // Only a JSON true in the reply confirms; anything else is a wrong code.
    static QCoro::Task<bool> confirm(AuthRepository repository, QString serverUrl, QString code,
                                     QString phone, QString sessionId);
};

} // namespace tavrik
