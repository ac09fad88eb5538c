/*
 * Starts the application with preferences and a secure store held in memory and checks what it
 * makes of its configuration, language, theme and text scale. Start does the common work: it seeds
 * the preferences, adds the overrides and keeps the running application, whose container the tests
 * read and change. Changes made through the settings reach open views and the theme by way of the
 * event loop, so the tests drain it before they look again.
 */
#include "app/startup.h"
#include "app/system_brightness.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
#include "core/settings/text_scale_provider.h"
#include "core/state/watch_scope.h"

#include "core/storage/secure_store.h"
#include "support/fake_secure_store.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::drainEvents;
using tavrik::test::MemoryPreferences;

namespace {

const AppConfig goodConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")};

// Hidden top-level widgets are in Qt's list too, so each one's visibility is checked.
bool anyWindowVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return true;
    }
    return false;
}

struct Start
{
    // Shared with the application, so a test can read here what a change of settings has stored.
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    RunningApplication running;

    explicit Start(QStringList deviceLanguages = {QStringLiteral("en-US")},
                   std::function<void(MemoryPreferences &)> seed = {},
                   std::vector<Override> more = {})
    {
        // Seeding comes before the start, because the language and theme are taken from the
        // preferences as the application opens.
        if (seed)
            seed(*preferences);
        more.push_back(deviceLanguagesProvider.overrideWithValue(deviceLanguages));
        more.push_back(secureStoreProvider.overrideWithValue(
            std::make_shared<tavrik::test::FakeSecureStore>()));
        // The loader hands out the seeded object itself, not a fresh one, so both sides work on
        // the same preferences.
        running = startApplication(
            goodConfig, [this] { return preferences; }, more);
    }
    Container &container() { return *running.container; }
};

// A view that shows a counted message, as every screen shows its texts.
class PendingLabel : public QLabel
{
public:
    explicit PendingLabel(Container &container)
        : m_scope(new WatchScope(container, this, [this] {
            setText(m_scope->watch(appLocalizationsProvider)->outboxPending(5));
        }))
    {
        // The callback reads m_scope, which has its value only once the initializer is done, so
        // the first rendering belongs in the body. It also makes the scope watch the texts, so
        // that a later change of language sets the label again.
        m_scope->render();
    }

private:
    WatchScope *m_scope;
};

} // namespace

TEST(Startup, AConfigurationThatFailsShowsNothingAndLoadsNothing)
{
    bool loaded = false;
    try {
        // The configuration is checked before the loader runs: plain HTTP in a prod build throws,
        // loaded stays false and no window opens.
        startApplication({QStringLiteral("http://example.com"), QStringLiteral("prod")}, [&] {
            loaded = true;
            return std::make_shared<MemoryPreferences>();
        });
        FAIL() << "plain HTTP accepted";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "A production build must talk HTTPS. TAVRIK_BASE_URL is "
                                   "\"http://example.com\".");
    }
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(anyWindowVisible());
}

TEST(Startup, ShowsTheTitledWindowWithTheLoadedPreferencesAndConfig)
{
    Start start;
    EXPECT_TRUE(start.running.window->isVisible());
    EXPECT_EQ(start.running.window->windowTitle(), QStringLiteral("TAVRIK Zivi"));
    EXPECT_EQ(start.container().read(appConfigProvider), goodConfig);
}

TEST(Startup, TitleIsTheSameInEveryLanguage)
{
    for (const char *language : {"en", "kk", "ru"}) {
        Start start({QStringLiteral("en-US")}, [&](MemoryPreferences &preferences) {
            // The stored language overrides the device's en-US, so each round really runs in
            // another language.
            preferences.setString(localeKey, QString::fromLatin1(language));
        });
        EXPECT_EQ(start.running.window->windowTitle(), QStringLiteral("TAVRIK Zivi")) << language;
    }
}

TEST(Startup, FollowsTheDeviceLanguageUntilOneIsStored)
{
    Start start({QStringLiteral("ru-KZ"), QStringLiteral("en-US")});
    EXPECT_EQ(start.container().read(appLocalizationsProvider)->localeName(), QStringLiteral("ru"));
    // A default-constructed QLocale takes the process-wide default, which the start has to have
    // set.
    EXPECT_EQ(QLocale().language(), QLocale::Russian) << "Qt's own texts follow the language";

    // German is not among the application's languages, so English stands in.
    Start german({QStringLiteral("de-DE")});
    EXPECT_EQ(german.container().read(appLocalizationsProvider)->localeName(),
              QStringLiteral("en"));

    // A stored choice wins over the device: ru-RU is offered, but kk is used.
    Start stored({QStringLiteral("ru-RU")}, [](MemoryPreferences &preferences) {
        preferences.setString(localeKey, QStringLiteral("kk"));
    });
    EXPECT_EQ(stored.container().read(appLocalizationsProvider)->localeName(),
              QStringLiteral("kk"));
}

TEST(Startup, ChoosingALanguageSwitchesOpenViewsWithoutARestart)
{
    Start start({QStringLiteral("ru-RU")});
    PendingLabel label(start.container());
    EXPECT_EQ(label.text(), QStringLiteral("5 команд ждут отправки"));

    start.container().notifier(settingsControllerProvider).setLocale(QStringLiteral("kk"));
    // The label is set again from the event loop, not within setLocale, so its text is read after
    // draining.
    drainEvents();
    EXPECT_EQ(label.text(), QStringLiteral("5 команда жіберуді күтіп тұр"));
    EXPECT_EQ(start.preferences->string(localeKey), QStringLiteral("kk"));

    // No value means no choice of one's own: the texts return to the device's ru-RU.
    start.container().notifier(settingsControllerProvider).setLocale(std::nullopt);
    drainEvents();
    EXPECT_EQ(label.text(), QStringLiteral("5 команд ждут отправки"));
}

TEST(Startup, OpensInTheStoredThemeAndBlendsToANewOne)
{
    Start start({QStringLiteral("en-US")},
                [](MemoryPreferences &preferences) {
                    // The platform is overridden to light, so a dark start can come only from the
                    // stored mode.
                    preferences.setString(themeModeKey, QStringLiteral("dark"));
                },
                {systemBrightnessProvider.overrideWithValue(Brightness::light)});
    EXPECT_TRUE(ThemeHost::current().isDark());

    start.container().notifier(settingsControllerProvider).setThemeMode(ThemeMode::System);
    drainEvents();
    EXPECT_FALSE(ThemeHost::current().isDark()) << "system follows the platform, light here";
    EXPECT_EQ(start.preferences->string(themeModeKey), QStringLiteral("system"));
}

TEST(Startup, AppliesTheSystemTextScaleWithinItsBounds)
{
    Start start({QStringLiteral("en-US")}, {}, {systemTextScaleProvider.overrideWithValue(2.0)});
    // The system asks for 2.0, and the scale is held at its upper bound of 1.6.
    EXPECT_DOUBLE_EQ(ThemeHost::current().textScale(), 1.6);
}
