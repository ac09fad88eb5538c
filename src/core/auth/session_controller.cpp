#include "core/auth/session_controller.h"

#include "core/api/frappe_exception.h"
#include "core/async/first_frame.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/auth/normalise_server_url.h"
#include "core/auth/signed_out_note.h"
#include "core/auth/waiting_writes.h"
#include "core/config/app_config.h"
#include "core/push/push_registration.h"
#include "core/state/container.h"
#include "core/storage/secure_store.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <memory>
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

struct StoredSession
{
    std::optional<QString> serverUrl;
    std::optional<AuthCredentials> credentials;
};

// Both reads are asked for at once: the second does not wait for the first to come back. Both
// have ended before this does, also when one fails, and the store stays alive until then: a read
// never outlives the store it reads.
QCoro::Task<StoredSession> readStoredSession(std::shared_ptr<CredentialStore> store)
{
    auto readingServer = store->readServerUrl();
    auto readingCredentials = store->read();
    StoredSession stored;
    std::exception_ptr failure;
    try {
        stored.serverUrl = co_await std::move(readingServer);
    } catch (...) {
        failure = std::current_exception();
    }
    stored.credentials = co_await std::move(readingCredentials);
    if (failure)
        std::rethrow_exception(failure);
    co_return stored;
}

} // namespace

QCoro::Task<Session> SessionController::build(Ref ref)
{
    const auto store = ref.watch(credentialStoreProvider);
    const std::shared_ptr<SignedOutNote> note = ref.read(signedOutNoteProvider);
    if (const std::optional<QString> signedOutAt = note ? note->signedOutAt() : std::nullopt)
        co_return Session{signedOutAt->isEmpty() ? ref.watch(appConfigProvider).baseUrl
                                                 : *signedOutAt,
                          std::nullopt};
    // The keyring's work (its libraries loaded, its key exchange) would hold the window's first
    // frame; what that frame shows does not wait for the session.
    // Not held while waiting: a window closed before it ever painted lets the frame go, which
    // ends the wait (a held frame would keep this build suspended for good).
    QCoro::Task<> painting = ref.read(firstFrameProvider)->painted();
    co_await std::move(painting);
    const quint64 readSince = note ? note->stamp() : 0;
    auto reading = readStoredSession(store);
    const StoredSession stored = co_await std::move(reading);
    const QString serverUrl =
        stored.serverUrl ? *stored.serverUrl : ref.watch(appConfigProvider).baseUrl;
    const std::optional<AuthCredentials> &credentials = stored.credentials;
    if (!credentials) {
        if (note)
            note->noteSignedOut(stored.serverUrl.value_or(QString()), readSince);
        co_return Session{serverUrl, std::nullopt};
    }
    // Signed in at once, so that the window and its first screen are built and ask for their
    // data while the server checks the stored session; its answer still decides (below).
    const Session restored{serverUrl, credentials};
    checkRestored(restored, store);
    co_return restored;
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
    const auto note = container.read(signedOutNoteProvider);

    std::optional<AuthCredentials> credentials;
    std::exception_ptr failure;
    try {
        credentials = co_await repository.signIn(address, password, login);
        if (note)
            note->forget();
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
    const auto note = container->read(signedOutNoteProvider);
    const quint64 clearedSince = note ? note->stamp() : 0;
    co_await container->read(credentialStoreProvider)->clear();
    if (note)
        note->noteSignedOut(address, clearedSince);
    if (self && self->isActive())
        setState(AsyncValue<Session>::data(Session{address, std::nullopt}));
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SessionController::checkRestored(Session restored,
                                               std::shared_ptr<CredentialStore> store)
{
    QPointer<SessionController> self(this);
    ++m_checksRunning;
    Container *container = &ref().container();
    const AuthCredentials credentials = *restored.credentials;
    const AuthRepository repository = container->read(authRepositoryProvider);
    const auto note = container->read(signedOutNoteProvider);
    bool refused = false;
    std::optional<QString> user;
    try {
        user = co_await repository.verify(restored.serverUrl, credentials);
    } catch (const AuthFailure &) {
        refused = true;
    } catch (...) {
        // No connection, a time-out, any other answer: stay signed in, unverified.
    }
    if (!self)
        co_return;
    // Only the session it checks is changed: not one signed out or replaced meanwhile.
    const auto stillRestored = [&self, &restored] {
        const AsyncValue<Session> current = self->state();
        const Session *value = current.valueOrNull();
        return self->isActive() && value && *value == restored;
    };
    if (refused && stillRestored()) {
        // What the landing screen began to write meanwhile cannot go through the refused session:
        // it is kept for the same user's next one, as after any refusal.
        auto keeping = keepWaitingWrites(*container);
        co_await std::move(keeping);
        if (self && stillRestored()) {
            try {
                const quint64 clearedSince = note ? note->stamp() : 0;
                co_await store->clear();
                if (note)
                    note->noteSignedOut(restored.serverUrl, clearedSince);
            } catch (const std::exception &error) {
                // Signed out all the same; the next start's check refuses them again.
                qDebug().noquote().nospace()
                    << "Deleting the refused credentials failed: " << error.what();
            }
        }
        if (self && stillRestored())
            self->setState(AsyncValue<Session>::data(Session{restored.serverUrl, std::nullopt}));
    } else if (user && *user != credentials.user() && stillRestored()) {
        // Made again at every start; the stored entry keeps the old name.
        self->setState(
            AsyncValue<Session>::data(Session{restored.serverUrl, credentials.rebound(*user)}));
    }
    if (self)
        --self->m_checksRunning;
}

bool storedSessionUnreadable(const AsyncValue<Session> &session)
{
    if (!session.hasError() || session.hasValue())
        return false;
    try {
        std::rethrow_exception(session.error());
    } catch (const SecureStoreError &) {
        return true;
    } catch (...) {
        return false;
    }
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
