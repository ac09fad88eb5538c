/*
 * Answers as a push service from public fields that a test sets, and counts starts and permission
 * questions.
 */
#pragma once

#include "core/push/push_service.h"

#include <stdexcept>

namespace tavrik::test {

// A push service whose availability, permission answer and token a test decides.
class FakePushService : public PushService
{
public:
    bool available = true;
    bool permitted = true;
    QString token = QStringLiteral("device-token-1");
    int initialisations = 0;
    int permissionQuestions = 0;

    QCoro::Task<std::optional<QString>> askAndGetToken() override
    {
        ++permissionQuestions;
        co_return permitted ? std::optional<QString>(token) : std::nullopt;
    }

    void refreshToken(const QString &next)
    {
        // Stored before the signal goes out, so a slot that asks for the token already gets the
        // new one.
        token = next;
        Q_EMIT tokenChanged(next);
    }

protected:
    QCoro::Task<> initialise() override
    {
        // Counted before the check, so a failed start counts too.
        ++initialisations;
        if (!available)
            throw std::runtime_error("messaging service missing");
        co_return;
    }
};

} // namespace tavrik::test
