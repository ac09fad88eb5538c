#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavrik {

// Announces and withdraws this device's push token with the signed-in user's credentials.
class PushRepository
{
public:
    explicit PushRepository(FrappeClient client);

    QCoro::Task<> registerToken(QString token) const;
    QCoro::Task<> forgetToken(QString token) const;

    friend bool operator==(const PushRepository &, const PushRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<PushRepository> pushRepositoryProvider;

} // namespace tavrik
