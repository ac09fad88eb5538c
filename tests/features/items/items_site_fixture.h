/*
 * Signs a user in against a fake site and supplies catalogue rows, unit replies and the recorded
 * requests to the item tests. Replies go onto harness.site, then start() stores a session and
 * waits for it to settle, and only then can widgets be built on the container it returns.
 */
#pragma once

#include "core/auth/session_controller.h"
#include "core/design/design_fixture.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

// A signed-in user against the fake site, which answers the catalogue methods.
class ItemsSiteTest : public ThemedTest
{
protected:
    // Ends with a dot, so a method name is appended directly, as in catalogue + "items".
    inline static const QString catalogue =
        QStringLiteral("/api/method/tavrik_manufacturing.api.catalogue.");

    SessionHarness harness;

    // The price key is written whatever its value, so a row without one has to be built by hand.
    static QJsonObject item(const QString &code, const QString &name, const QJsonValue &price,
                            const QString &unit = QStringLiteral("pcs"))
    {
        return {{"code", code}, {"name", name}, {"unit", unit}, {"price", price}};
    }

    // Tests choose by position: index 0 is pcs and index 1 is m2.
    void routeUnits()
    {
        harness.site.on("GET", catalogue + "units",
                        FakeReply::message(
                            QJsonArray{QJsonObject{{"unit", "pcs"}, {"label", "Pieces"}},
                                       QJsonObject{{"unit", "m2"}, {"label", "Square metres"}}}));
    }

    // The stored credentials and the site's reply name the same user, and both are in place before
    // harness.start(). The language override keeps texts and number formats independent of the
    // machine.
    Container &start(const QString &language = QStringLiteral("en"))
    {
        const QString user = QStringLiteral("manager@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
        return *harness.container;
    }

    // Takes the bare method name and covers earlier requests too, so callers compare sizes or take
    // last().
    QList<RecordedRequest> calls(const QString &method) const
    {
        return harness.site.requestsTo(catalogue + method);
    }
};

} // namespace tavrik::test
