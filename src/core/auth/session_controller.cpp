#include "core/auth/session_controller.h"

#include "core/api/frappe_exception.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/auth/normalise_server_url.h"
#include "core/auth/waiting_writes.h"
#include "core/config/app_config.h"
#include "core/push/push_registration.h"
#include "core/state/container.h"

#include <QDebug>
#include <QPointer>

#include <stdexcept>

namespace tavrik {

namespace {

QCoro::Task<> sendWaitingWrites(Container &container)
{
    const auto writes = container.read(waitingWritesProvider);
    auto sending = writes->sendNow(container.read(waitingWritesLimitProvider));
    co_await std::move(sending);
}

QCoro::Task<> keepWaitingWrites(Container &container)
{
    const auto writes = container.read(waitingWritesProvider);
    auto keeping = writes->keepForNextSignIn();
    co_await std::move(keeping);
}

} // namespace

QCoro::Task<Session> SessionController::build(Ref ref)
{
    const auto store = ref.watch(credentialStoreProvider);
    const auto storedServer = co_await store->readServerUrl();
    const QString serverUrl = storedServer ? *storedServer : ref.watch(appConfigProvider).baseUrl;
    const auto credentials = co_await store->read();
    if (!credentials)
        co_return Session{serverUrl, std::nullopt};

    bool refused = false;
    std::optional<QString> user;
    try {
        user = co_await ref.read(authRepositoryProvider).verify(serverUrl, *credentials);
    } catch (const AuthFailure &) {
        refused = true;
    } catch (...) {
        // No connection, a time-out, any other answer: stay signed in, unverified.
    }
    if (refused) {
        co_await store->clear();
        co_return Session{serverUrl, std::nullopt};
    }
    if (!user || *user == credentials->user())
        co_return Session{serverUrl, credentials};
    // Made again at every start; the stored entry keeps the old name.
    co_return Session{serverUrl, credentials->rebound(*user)};
}

QCoro::Task<> SessionController::signIn(QString serverUrl, QString login, QString password)
{
    QPointer<SessionController> self(this);
    Container &container = ref().container();
    // Whatever comes of the attempt, the present session is given up: its writes go first.
    if (isSignedIn()) {
        auto sending = sendWaitingWrites(container);
        co_await std::move(sending);
        if (!self || !self->isActive())
            co_return;
    }
    const QString address = normaliseServerUrl(serverUrl);
    const auto repository = container.read(authRepositoryProvider);
    const auto store = container.read(credentialStoreProvider);

    std::optional<AuthCredentials> credentials;
    std::exception_ptr failure;
    try {
        credentials = co_await repository.signIn(address, password, login);
        co_await store->writeServerUrl(address);
        co_await store->write(*credentials);
    } catch (const std::logic_error &) {
        throw; // a programming error leaves the state as it is
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && self->isActive())
        setState(AsyncValue<Session>::data(Session{address, failure ? std::nullopt : credentials}));
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SessionController::signOut()
{
    QPointer<SessionController> self(this);
    // The user's last writes go through the session they were made in, before the server
    // closes it.
    if (isSignedIn()) {
        auto sending = sendWaitingWrites(ref().container());
        co_await std::move(sending);
        if (!self || !self->isActive())
            co_return;
    }
    auto leaving = leave();
    co_await std::move(leaving);
}

QCoro::Task<> SessionController::signOutRefused(AuthCredentials refused)
{
    // A late refusal of a request made under an earlier session signs nobody out.
    if (!holds(refused))
        co_return;
    QPointer<SessionController> self(this);
    // What waits to be sent cannot go through the refused session, and is not dropped either:
    // it is kept for the same user's next session.
    auto keeping = keepWaitingWrites(ref().container());
    co_await std::move(keeping);
    if (!self || !self->isActive() || !self->holds(refused))
        co_return;
    auto leaving = leave();
    co_await std::move(leaving);
}

bool SessionController::holds(const AuthCredentials &credentials) const
{
    const AsyncValue<Session> current = state();
    const Session *value = current.valueOrNull();
    return value && value->credentials == credentials;
}

bool SessionController::isSignedIn() const
{
    const AsyncValue<Session> current = state();
    const Session *value = current.valueOrNull();
    return value && value->isSignedIn();
}

QCoro::Task<> SessionController::leave()
{
    QPointer<SessionController> self(this);
    Container *container = &ref().container();
    const AsyncValue<Session> current = state();
    const Session *value = current.valueOrNull();
    const QString address = value ? value->serverUrl : container->read(appConfigProvider).baseUrl;
    const std::optional<AuthCredentials> credentials = value ? value->credentials : std::nullopt;

    // First, while the session's client still carries the credentials.
    try {
        co_await container->read(pushRegistrationProvider)->withdrawNow();
    } catch (const std::exception &error) {
        qDebug().noquote().nospace() << "Push withdrawal on sign-out failed: " << error.what();
    }
    if (!self || !self->isActive())
        co_return;

    std::exception_ptr failure;
    if (credentials) {
        try {
            co_await container->read(authRepositoryProvider).signOut(address, *credentials);
        } catch (...) {
            failure = std::current_exception(); // not an HTTP failure: reported after
        }
        if (!self || !self->isActive())
            co_return;
    }
    co_await container->read(credentialStoreProvider)->clear();
    if (self && self->isActive())
        setState(AsyncValue<Session>::data(Session{address, std::nullopt}));
    if (failure)
        std::rethrow_exception(failure);
}

NotifierProvider<SessionController> sessionProvider("session", Lifetime::KeepAlive,
                                                    Dependents::StartAfresh);

Provider<std::optional<Session>>
    sessionValueProvider("sessionValue", [](Ref &ref) -> std::optional<Session> {
        const AsyncValue<Session> session = ref.watch(sessionProvider);
        if (const Session *value = session.valueOrNull())
            return *value;
        return std::nullopt;
    });

} // namespace tavrik
