/*
 * Ties the push token to the sign-in state. A session listener spots the change from signed out to
 * signed in, then the messaging service is set up, asked for a token, and that token is
 * registered. Later token changes are followed once a first registration has succeeded.
 * withdrawNow() must be called while the session's client still carries credentials, because it
 * reads that client at the moment of the call.
 */
#include "core/push/push_registration.h"

#include "core/auth/session_controller.h"
#include "core/push/push_repository.h"
#include "core/push/push_service.h"
#include "core/state/container.h"

#include <QDebug>

namespace tavrik {

namespace {

void logFailure(const char *line, const std::exception &error)
{
    qDebug().noquote().nospace() << line << error.what();
}

} // namespace

PushRegistration::PushRegistration(Container &container)
    : m_container(&container)
{
}

PushRegistration::~PushRegistration()
{
    dispose();
}

void PushRegistration::start()
{
    if (!m_container)
        return;
    m_sessionSubscription = m_container->listen(
        sessionProvider, [this](const AsyncValue<Session> &session) { onSession(session); }, true);
}

// May run twice, from the provider's onDispose and again from the destructor, so both steps must
// tolerate repetition.
void PushRegistration::dispose()
{
    m_sessionSubscription.cancel();
    QObject::disconnect(m_tokenChanges);
}

void PushRegistration::onSession(const AsyncValue<Session> &session)
{
    // While loading or after an error the last known value counts.
    const Session *value = session.valueOrNull();
    const bool signedIn = value && value->isSignedIn();
    // A session value that leaves the sign-in state unchanged, such as a reload, must not announce
    // again.
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    // Withdrawal is the sign-out's job; only a new sign-in announces.
    if (signedIn)
        announce();
}

QCoro::Task<> PushRegistration::announce()
{
    // The task is not awaited by onSession() and can resume after this object is gone, so self is
    // checked after each wait before a member is touched.
    QPointer<PushRegistration> self(this);
    try {
        if (!m_messaging) {
            auto messaging = m_container->read(pushServiceProvider);
            const bool ready = co_await messaging->setUp();
            if (!self || !ready || !m_container)
                co_return; // the next sign-in tries the set-up again
            m_messaging = messaging;
        }
        const auto token = co_await m_messaging->askAndGetToken();
        if (!self || !token || !m_container)
            co_return;
        // Stored before the request, so withdrawNow() has a token to forget even while
        // registration is running or after it failed.
        m_token = token;
        co_await m_container->read(pushRepositoryProvider).registerToken(*token);
        if (self)
            followTokenChanges();
    } catch (const std::exception &error) {
        logFailure("Push registration failed: ", error);
    }
}

void PushRegistration::followTokenChanges()
{
    // The connection outlives a sign-out; without this flag each new sign-in would add another and
    // one token change would be sent several times.
    if (m_followingTokenChanges)
        return;
    m_followingTokenChanges = true;
    m_tokenChanges =
        connect(m_messaging.get(), &PushService::tokenChanged, this, [this](const QString &token) {
            m_token = token;
            reannounce(token);
        });
}

QCoro::Task<> PushRegistration::reannounce(QString token)
{
    try {
        if (!m_container)
            co_return;
        // The client of this moment: after sign-out it carries no credentials.
        co_await m_container->read(pushRepositoryProvider).registerToken(token);
    } catch (const std::exception &error) {
        logFailure("Push re-registration failed: ", error);
    }
}

QCoro::Task<> PushRegistration::withdrawNow()
{
    // Cleared before waiting, so an overlapping withdrawal sends nothing.
    const auto token = std::exchange(m_token, std::nullopt);
    if (!token || !m_container)
        co_return;
    try {
        co_await m_container->read(pushRepositoryProvider).forgetToken(*token);
    } catch (const std::exception &error) {
        // The token is already cleared, so calling again sends nothing until a new token is
        // stored.
        logFailure("Push withdrawal failed: ", error);
    }
}

Provider<std::shared_ptr<PushRegistration>>
    pushRegistrationProvider("pushRegistration", [](Ref &ref) {
        auto registration = std::make_shared<PushRegistration>(ref.container());
        registration->start();
        // The captured pointer keeps the registration alive until the provider is disposed.
        ref.onDispose([registration] { registration->dispose(); });
        return registration;
    });

} // namespace tavrik
