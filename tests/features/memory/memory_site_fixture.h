/*
 * Fixture that runs the memory feature against a fake site with a stored session. A test registers
 * the replies it needs with routeList and routeChanges, calls start to bring up the container, and
 * reads back through calls what was sent. The harness holds both the site and the container, and
 * the routes and the queries go through the same path helper, so a reply and a later look at its
 * requests name a method alike.
 */
#pragma once

#include "core/auth/session_controller.h"
#include "core/design/design_fixture.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/memory/application/memory_controller.h"
#include "features/memory/data/memory_repository.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

// A signed-in user against the fake site, which answers the memory methods.
class MemorySiteTest : public ThemedTest
{
protected:
    SessionHarness harness;

    static QString path(const QString &method) { return QStringLiteral("/api/method/") + method; }

    static QJsonObject fact(const QString &name, const QString &text, bool confirmed = false,
                            const QString &source = QStringLiteral("Telegram"))
    {
        return {{"name", name}, {"text", text}, {"source_label", source}, {"confirmed", confirmed}};
    }

    // Takes the fact by value, so the caller's object stays as it was; a scope already in it is
    // replaced.
    static QJsonObject withScope(QJsonObject fact, const QString &scope)
    {
        fact.insert("scope", scope);
        return fact;
    }

    void routeList(const QJsonValue &message)
    {
        harness.site.on("GET", path(MemoryRepository::listPath), FakeReply::message(message));
    }

    // Confirm and update answer with the fact as changed; delete with nothing.
    void routeChanges()
    {
        // The reply is built from the request: confirming "F-1" brings back "F-1" with the text
        // "text of F-1", now confirmed.
        harness.site.on("POST", path(MemoryRepository::confirmPath),
                        [](const RecordedRequest &request) {
                            const QString name = request.json().value("name").toString();
                            return FakeReply::message(
                                withScope(fact(name, "text of " + name, true), "company"));
                        });
        // Echoes the new text under the same name; confirmed is false here, being the default of
        // fact.
        harness.site.on(
            "POST", path(MemoryRepository::updatePath), [](const RecordedRequest &request) {
                const QJsonObject body = request.json();
                return FakeReply::message(withScope(
                    fact(body.value("name").toString(), body.value("text").toString()), "company"));
            });
        harness.site.on("POST", path(MemoryRepository::deletePath),
                        FakeReply::message(QJsonValue()));
    }

    Container &start(const QString &language = QStringLiteral("en"))
    {
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        // The container is handed out after this wait. The reference points into the harness, so
        // it lasts no longer than the fixture.
        harness.settledSession();
        return *harness.container;
    }

    QList<RecordedRequest> calls(const QString &method) const
    {
        return harness.site.requestsTo(path(method));
    }
};

} // namespace tavrik::test
