/*
 * Gives the AI settings tests a signed-in container and a fake site with canned replies. A test
 * normally calls routeAi() to register the replies, then start() to sign in and build the
 * container, then works through repository() or a screen of its own. The harness is the shared
 * state: it holds the site, which records the requests that calls() looks up, and the container,
 * which is there once start() has run. A test changes a reply by registering the same method and
 * path again.
 */
#pragma once

#include "core/auth/session_controller.h"
#include "core/design/design_fixture.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/ai_settings/application/ai_settings_providers.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

// A signed-in user against the fake site, which answers the AI settings methods with a
// configured default cloud provider, a cloud provider without a model and a local one.
class AiSettingsSiteTest : public ThemedTest
{
protected:
    inline static const QString api = QStringLiteral("/api/method/");

    SessionHarness harness;

    static QString path(const QString &method) { return api + method; }

    // The three entries differ so that each leads to another tile status: openai has last_test_ok
    // and reads as connected, groq has a model but no last_test_ok and shows that model, and
    // ollama is not configured. Members left out, such as is_default for groq, also exercise the
    // defaults. Tests rely on this order and on the count of three.
    static QJsonArray providers()
    {
        return {QJsonObject{{"provider", "openai"},
                            {"enabled", true},
                            {"configured", true},
                            {"is_default", true},
                            {"has_key", true},
                            {"needs_key", true},
                            {"model", "gpt-4o-mini"},
                            {"masked_key", "sk-…9f2a"},
                            {"last_test_ok", true},
                            {"capabilities", QJsonObject{{"supports_tools", "yes"},
                                                         {"supports_vision", "no"},
                                                         {"streaming", "partial"}}}},
                QJsonObject{{"provider", "groq"},
                            {"configured", true},
                            {"needs_key", true},
                            {"model", "llama-3.1-8b"},
                            {"last_test_error", "quota"}},
                QJsonObject{{"provider", "ollama"},
                            {"configured", false},
                            {"needs_key", false},
                            {"needs_base_url", true},
                            {"base_url", "http://10.0.0.5:11434"},
                            {"model", QJsonValue()}}};
    }

    // The second step is loosely typed on purpose: position "2" must read as 2 and last_ok 1 as
    // true. Its last_error is left over from before, so a view that ignored last_ok would show two
    // errors instead of one.
    static QJsonArray steps()
    {
        return {QJsonObject{{"position", 1},
                            {"provider", "groq"},
                            {"model", "llama-3.1-8b"},
                            {"free", true},
                            {"last_ok", false},
                            {"last_error", "Rate limit reached"}},
                QJsonObject{{"position", "2"},
                            {"provider", "openai"},
                            {"model", "gpt-4o-mini"},
                            {"free", false},
                            {"last_ok", 1},
                            {"last_error", "old failure"}}};
    }

    // Calling it again puts the working replies back after a test has replaced one of them. The
    // save and set-default replies carry a null message, which counts as success.
    void routeAi(const QJsonArray &list = providers())
    {
        harness.site.on(
            "GET", path(AiSettingsRepository::listPath),
            FakeReply::message(QJsonObject{{"providers", list}, {"default_provider", "openai"}}));
        harness.site.on("GET", path(AiSettingsRepository::cascadePath),
                        FakeReply::message(steps()));
        harness.site.on("POST", path(AiSettingsRepository::savePath),
                        FakeReply::message(QJsonValue()));
        harness.site.on("POST", path(AiSettingsRepository::setDefaultPath),
                        FakeReply::message(QJsonValue()));
        harness.site.on("POST", path(AiSettingsRepository::testPath),
                        FakeReply::message(QJsonObject{{"ok", true}, {"code", "ok"}}));
    }

    // The session is stored and the logged-user reply registered before the harness starts, so
    // that the container finds both when it comes up. The stored user and the answered user are
    // the same value. Preferences live in memory, and the device language is fixed, so texts do
    // not depend on the machine running the tests.
    Container &start(const QString &language = QStringLiteral("en"))
    {
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
        return *harness.container;
    }

    // Counts run from the start of the test or from the last clearRequests(), so a test that
    // repeats an action must clear them or expect a growing number.
    QList<RecordedRequest> calls(const QString &method) const
    {
        return harness.site.requestsTo(path(method));
    }

    // Call after start(), since the container does not exist before it.
    std::shared_ptr<const AiSettingsRepository> repository()
    {
        return harness.container->read(aiSettingsRepositoryProvider);
    }
};

} // namespace tavrik::test
