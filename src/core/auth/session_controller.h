#pragma once

#include "core/auth/session.h"
#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

class CredentialStore;

// Decides who is signed in to which server: restores the stored session at start and checks
// it with the server, signs in (API keys preferred over the session cookie) and signs out.
class SessionController : public AsyncNotifier<Session>
{
public:
    // Restores the stored session at once, signed in, and has the server check it meanwhile:
    // only a refusal (HTTP 401, or no usable user name) deletes the stored credentials and signs
    // out, another user name rebinds the session; any other failure of the check keeps the user
    // signed in, unverified.
    QCoro::Task<Session> build(Ref ref) override;
    // Whether the server's check of a restored session is still on its way.
    bool isCheckingRestoredSession() const { return m_checksRunning > 0; }

    // On failure the state becomes signed out at the attempted address (which is not stored)
    // and the failure is raised. Stays out of the loading state. Someone signed in already:
    // their waiting writes are sent first (bounded), as at sign-out.
    QCoro::Task<> signIn(QString serverUrl, QString login, QString password);

    // Sends the waiting writes through the session and waits for them a bounded time, then
    // withdraws push, logs out (HTTP failures ignored), deletes the credentials and keeps the
    // address.
    QCoro::Task<> signOut();

    // The server refused these credentials (HTTP 401): signs out as signOut does, but sends
    // nothing that waits, since nothing can go through a refused session: the waiting writes are
    // kept for the same user's next sign-in first. Nothing happens when the credentials are no
    // longer the session's, before or after that.
    QCoro::Task<> signOutRefused(AuthCredentials refused);

private:
    bool isSignedIn() const;
    // Whether the session is signed in with these credentials.
    bool holds(const AuthCredentials &credentials) const;
    // Push withdrawal, logout, deletion of the credentials, the signed-out state.
    QCoro::Task<> leave();
    // The server's check of a session restored from the store; it changes the session only
    // while it is still that one.
    QCoro::Task<> checkRestored(Session restored, std::shared_ptr<CredentialStore> store);

    int m_checksRunning = 0;
};

// Every change of the session starts what was built from it afresh: nothing read under one
// session is shown or sent under the next.
extern NotifierProvider<SessionController> sessionProvider;

// Whether the stored session could not be read because the protected storage itself failed (a
// locked keyring, no keyring service): not a sign-out, and it is kept up while it is read again.
// A session read and found signed out, or one that failed otherwise, is not this.
bool storedSessionUnreadable(const AsyncValue<Session> &session);

// The session's last known value: none only before the first restore has ended. Its watchers
// are rebuilt when the value changes, not at every loading state.
extern Provider<std::optional<Session>> sessionValueProvider;

} // namespace tavrik
