/*
 * Gives team tests a signed-in session and a fake site that answers the staff calls. A test first
 * calls routeStaff() with the members it wants, usually company(), and then start(), which stores
 * the session, builds the container and waits for the session to settle. Replies and requests both
 * go through the one harness, so calls() can later tell which staff methods were asked for.
 */
#pragma once

#include "core/auth/session_controller.h"
#include "core/design/design_fixture.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/team/application/team_providers.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik::test {

// A signed-in owner against the fake site, which answers the staff methods as a company of an
// owner, a cutter and a revoked installer offering three positions.
class TeamSiteTest : public ThemedTest
{
protected:
    // Ends in a dot, so a module and method are appended: staff + "staff.members" gives
    // "/api/method/tavrik_manufacturing.api.staff.members".
    inline static const QString staff = QStringLiteral("/api/method/tavrik_manufacturing.api.");

    SessionHarness harness;

    static QJsonObject member(const QString &email, const QString &name, const QString &position,
                              bool enabled, bool owner = false)
    {
        // "enabled" goes out as the number 1 or 0, while "is_owner" is a JSON boolean. The first
        // name is the text before the first space: "Aidar Owner" gives "Aidar".
        return {{"email", email},
                {"full_name", name},
                {"first_name", name.section(' ', 0, 0)},
                {"position", position},
                {"enabled", enabled ? 1 : 0},
                {"is_owner", owner}};
    }

    static QJsonArray company()
    {
        return {member("owner@tavrik.kz", "Aidar Owner", "owner", true, true),
                member("cutter@tavrik.kz", "Bolat Cutter", "cutter", true),
                member("inst@tavrik.kz", "Dana Installer", "installer", false)};
    }

    void routeStaff(const QJsonArray &members, bool canInvite = true)
    {
        harness.site.on("GET", staff + "staff.members", FakeReply::message(members));
        harness.site.on("GET", staff + "staff.can_invite", FakeReply::message(canInvite));
        harness.site.on(
            "GET", staff + "invitations.positions",
            FakeReply::message(QJsonArray{
                QJsonObject{{"position", "cutter"}, {"roles", QJsonArray{"Manufacturing User"}}},
                QJsonObject{{"position", "cnc"}, {"roles", QJsonArray{"Manufacturing User"}}},
                QJsonObject{{"position", "installer"}, {"roles", QJsonArray{"Stock User"}}}}));
    }

    // Signs `user` in (as the stored session) unless it is empty, in that language.
    Container &start(const QString &user = QStringLiteral("owner@tavrik.kz"),
                     const QString &language = QStringLiteral("en"))
    {
        // The session and the reply naming its user must be in place before harness.start(). An
        // empty user stores neither, so the container starts without a session.
        if (!user.isEmpty()) {
            harness.storeSession(SessionCredentials{user, "sid-1"});
            harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                            FakeReply::message(user));
        }
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
        // The harness keeps ownership, so the reference must not outlive the test.
        return *harness.container;
    }

    QList<RecordedRequest> calls(const QString &method) const
    {
        return harness.site.requestsTo(staff + method);
    }
};

} // namespace tavrik::test
