#pragma once

#include "core/api/retry_policy.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/state/state.h"
#include "core/storage/secure_store.h"
#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonObject>

#include <memory>
#include <optional>
#include <vector>

namespace tavrik::test {

// A container wired like the application's, against the fake site and in-memory protected
// storage, with the framework's sign-in routes at hand.
class SessionHarness
{
public:
    FakeSite site;
    std::shared_ptr<FakeSecureStore> storage = std::make_shared<FakeSecureStore>();
    std::unique_ptr<Container> container;

    Container &start(std::vector<Override> overrides = {})
    {
        overrides.push_back(secureStoreProvider.overrideWithValue(storage));
        overrides.push_back(
            appConfigProvider.overrideWithValue(AppConfig{site.url(), QStringLiteral("test")}));
        container = std::make_unique<Container>(std::move(overrides), retryPolicy);
        return *container;
    }

    void storeSession(const AuthCredentials &credentials, std::optional<QString> server = {})
    {
        storage->entries.insert(SecureCredentialStore::serverKey, server.value_or(site.url()));
        storage->entries.insert(SecureCredentialStore::credentialsKey,
                                QString::fromUtf8(credentials.toJsonText()));
    }

    SessionController &controller() { return container->notifier(sessionProvider); }

    // The session once it has settled: not loading, and the server's check of a session restored
    // from the store ended (what comes of it, a refusal or another user name, is in the state).
    AsyncValue<Session> settledSession()
    {
        waitUntil([this] {
            return !container->read(sessionProvider).isLoading() &&
                   !controller().isCheckingRestoredSession();
        });
        return container->read(sessionProvider);
    }

    // Login answers with the sid cookie; the logged user is `user`; keys when given.
    void routeSignIn(const QString &sid, const QString &user,
                     std::optional<QJsonObject> keys = std::nullopt)
    {
        routeSignIn(site, sid, user, std::move(keys));
    }

    // The same on another server.
    static void routeSignIn(FakeSite &server, const QString &sid, const QString &user,
                            std::optional<QJsonObject> keys = std::nullopt)
    {
        server.on("POST", "/api/method/login",
                  FakeReply::json(QJsonObject{{"message", "Logged In"}, {"full_name", user}})
                      .withHeader("Set-Cookie", "sid=" + sid.toUtf8() + "; path=/; HttpOnly"));
        server.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        server.on("POST", "/api/method/frappe.core.doctype.user.user.generate_keys",
                  keys ? FakeReply::message(*keys)
                       : FakeReply::failure(403, "PermissionError", {"Not permitted"}));
        server.on("GET", "/api/method/logout", FakeReply::json(QJsonObject{}));
    }
};

} // namespace tavrik::test
