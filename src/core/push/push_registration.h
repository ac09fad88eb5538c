#pragma once

#include "core/state/async_value.h"
#include "core/state/provider.h"
#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

class Container;
class PushService;
struct Session;

// Keeps the server told of this device's push token while someone is signed in: announces it
// after every sign-in, announces refreshed tokens, and withdraws it before sign-out. Push is
// best effort: failures end in a debug line and nothing else.
class PushRegistration : public QObject
{
public:
    explicit PushRegistration(Container &container);
    ~PushRegistration() override;

    // Follows the session from now on, starting with its current value.
    void start();
    // Forgets the current token on the server; never raises for the server's failure.
    QCoro::Task<> withdrawNow();
    // Ends the session and token subscriptions.
    void dispose();

    const std::optional<QString> &token() const { return m_token; }

private:
    void onSession(const AsyncValue<Session> &session);
    QCoro::Task<> announce();
    QCoro::Task<> reannounce(QString token);
    void followTokenChanges();

    QPointer<Container> m_container;
    std::shared_ptr<PushService> m_messaging;
    std::optional<QString> m_token;
    QMetaObject::Connection m_tokenChanges;
    bool m_followingTokenChanges = false;
    Subscription m_sessionSubscription;
    bool m_signedIn = false;
};

// Created at start-up by the root view; lives as long as the application.
extern Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider;

} // namespace tavrik
