/*
 * Checks what the profile page says about the account, the server and the kind of sign-in, and
 * that its button leads to the settings. The session is handed to the container as a ready value,
 * so no sign-in or network is involved. A table of accounts feeds one parameterised test, which
 * compares the widgets' texts with the expected ones.
 */
#include "features/profile/presentation/profile_screen.h"

#include "core/auth/session_controller.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/shown_text.h"
#include "support/wait_for.h"

#include <QTest>
#include <QToolButton>

namespace tavrik {
namespace {

// Two kinds of "nobody" are kept apart: no Session at all means it is still loading, and even the
// server is unknown; a Session without credentials means signed out, with the server still shown.
// The expected texts are UTF-8 literals.
struct AccountCase
{
    const char *name;
    std::optional<Session> session;
    const char *user;
    const char *server;
    const char *connection;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside AccountCase.
// Without it a failure would print the case as raw bytes.
void PrintTo(const AccountCase &c, std::ostream *out)
{
    *out << c.name;
}

// Takes its parameter through WithParamInterface, so the same fixture serves both the table test
// and a plain TEST_F.
class ProfileAccount : public test::ThemedTest, public ::testing::WithParamInterface<AccountCase>
{
protected:
    Router router{RouteTable::application(), {}, QStringLiteral("/profile")};
    std::unique_ptr<Container> container;

    // The container is made here because its overrides depend on the session. A second call
    // destroys the previous container, so the screen returned earlier must be gone by then.
    std::unique_ptr<ProfileScreen> show(const std::optional<Session> &session)
    {
        container = std::make_unique<Container>(std::vector<Override>{
            sessionValueProvider.overrideWithValue(session),
            sharedPreferencesProvider.overrideWithValue(
                std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
            deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("ru")})});
        auto screen = std::make_unique<ProfileScreen>(*container, router);
        screen->resize(720, 600);
        screen->show();
        test::drainEvents();
        return screen;
    }
};

// The connection text follows the type of the credentials: ApiKeyCredentials give "API key",
// SessionCredentials give "Session", and none gives a dash.
const AccountCase accountCases[] = {
    {"ApiKey",
     Session{QStringLiteral("https://erp.tavrik.kz"),
             ApiKeyCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("k"),
                               QStringLiteral("s")}},
     "aigerim@tavrik.kz", "https://erp.tavrik.kz", "API key"},
    {"Session",
     Session{QStringLiteral("https://erp.tavrik.kz"),
             SessionCredentials{QStringLiteral("oleg@tavrik.kz"), QStringLiteral("sid")}},
     "oleg@tavrik.kz", "https://erp.tavrik.kz", "Session"},
    // The sign-in name is shown, and named in the tool tip, as it is.
    {"HtmlLookingUser",
     Session{QStringLiteral("https://erp.tavrik.kz"),
             SessionCredentials{QStringLiteral("<b>x</b>&y"), QStringLiteral("sid")}},
     "<b>x</b>&y", "https://erp.tavrik.kz", "Session"},
    {"SignedOut", Session{QStringLiteral("https://erp.tavrik.kz"), std::nullopt}, "—",
     "https://erp.tavrik.kz", "—"},
    // The session keeps an international host in the ASCII form it travels in; the page names
    // it in the letters it was typed in.
    {"InternationalServer",
     Session{QStringLiteral("http://xn--80aesi2aj.test:8045"),
             SessionCredentials{QStringLiteral("oleg@tavrik.kz"), QStringLiteral("sid")}},
     "oleg@tavrik.kz", "http://таврик.test:8045", "Session"},
    {"StillLoading", std::nullopt, "—", "—", "—"},
};

} // namespace

TEST_P(ProfileAccount, ShowsWhoIsSignedInWhereAndHow)
{
    const AccountCase &c = GetParam();
    auto screen = show(c.session);
    const auto *name = screen->findChild<TextBlock *>(QStringLiteral("profileName"));
    EXPECT_EQ(name->text(), QString::fromUtf8(c.user));
    // Qt guesses from the content whether a tool tip is rich text, so a raw "<b>x</b>&y" would
    // appear as a bold x. The comparison is therefore with what the reader would see, not with the
    // stored string.
    EXPECT_EQ(test::shownAsAutoText(name->toolTip()), QString::fromUtf8(c.user));
    auto *server = screen->findChild<InfoRow *>(QStringLiteral("profileServer"));
    EXPECT_EQ(server->label(), QStringLiteral("Сервер"));
    EXPECT_EQ(server->value(), QString::fromUtf8(c.server));
    EXPECT_EQ(screen->findChild<InfoRow *>(QStringLiteral("profileConnection"))->value(),
              QString::fromUtf8(c.connection));
    EXPECT_TRUE(test::laidOutWell(*screen));
    test::keepPicture(screen.get(), QStringLiteral("tavrik-profile-") + c.name);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ProfileAccount, ::testing::ValuesIn(accountCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs once, outside the table, so GetParam() must not be called here. It passes no session, so
// the way to the settings has to work while the session is still loading.
TEST_F(ProfileAccount, SettingsButtonPushesTheSettings)
{
    auto screen = show(std::nullopt);
    QTest::mouseClick(screen->findChild<QToolButton *>(QStringLiteral("profileSettings")),
                      Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/settings"));
}

} // namespace tavrik
