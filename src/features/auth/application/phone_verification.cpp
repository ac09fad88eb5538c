/*
 * Wraps the two server calls of a phone check and reduces their JSON replies to plain values; the
 * session id from sendCode has to be handed back to confirm.
 */
#include "features/auth/application/phone_verification.h"

#include <QJsonObject>
#include <QJsonValue>

namespace tavrik {

bool PhoneVerification::hasNumber(const QString &phone)
{
    // The comparison is exact, so one digit after the prefix is enough; length and format are not
    // checked.
    return !phone.isEmpty() && phone != QLatin1String("+7");
}

QCoro::Task<PhoneVerification::SentCode>
PhoneVerification::sendCode(AuthRepository repository, QString serverUrl, QString phone)
{
    QCoro::Task<QJsonObject> request = repository.requestOtp(serverUrl, phone);
    const QJsonObject reply = co_await request;
    // A field that is missing or not a string becomes an empty string, not an error.
    co_return SentCode{reply.value(QLatin1String("session_id")).toString(),
                       reply.value(QLatin1String("dev_code")).toString()};
}

QCoro::Task<bool> PhoneVerification::confirm(AuthRepository repository, QString serverUrl,
                                             QString code, QString phone, QString sessionId)
{
    QCoro::Task<QJsonObject> check = repository.verifyOtp(serverUrl, code, phone, sessionId);
    const QJsonObject reply = co_await check;
    co_return reply.value(QLatin1String("verified")) == QJsonValue(true);
}

} // namespace tavrik
