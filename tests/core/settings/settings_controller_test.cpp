/*
 * Tests the theme and language settings from the store up to the published AppSettings. The
 * controller reads its values through sharedPreferencesProvider, which has to be overridden at
 * start-up; most tests put an in-memory store there and build a second container over it to stand
 * for the next start. Stored text that is not understood falls back to the system theme and the
 * device language. The last tests cover the store that writes to a file, including one with
 * damaged contents.
 */
#include "core/settings/settings_controller.h"
#include "core/settings/settings_file_preferences.h"
#include "core/settings/shared_preferences_provider.h"

#include "support/memory_preferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::MemoryPreferences;

namespace {

class SettingsControllerTest : public ::testing::Test
{
protected:
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();

    // Each call is a fresh start over the same store, so a second container knows only what the
    // first one wrote. Used as start()->read(...), the container lives until the end of that
    // expression, long enough for the comparison.
    std::unique_ptr<Container> start()
    {
        return std::make_unique<Container>(
            std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences)});
    }
};

struct StoredThemeCase
{
    const char *stored;
    ThemeMode expected;
};

class StoredThemeMode : public ::testing::TestWithParam<StoredThemeCase>
{
};

} // namespace

// The text is stored before the container exists, as the controller reads it when it is built.
TEST_P(StoredThemeMode, ReadsOnlyExactNames)
{
    auto preferences = std::make_shared<MemoryPreferences>();
    preferences->setString(themeModeKey, QString::fromUtf8(GetParam().stored));
    Container container({sharedPreferencesProvider.overrideWithValue(preferences)});
    EXPECT_EQ(container.read(settingsControllerProvider).themeMode, GetParam().expected);
}

// Names are matched with their case, so "Dark" is as unknown as "purple" and gives System. The
// "system" row has the same result as the fallback and cannot tell the two apart.
INSTANTIATE_TEST_SUITE_P(Table, StoredThemeMode,
                         ::testing::Values(StoredThemeCase{"dark", ThemeMode::Dark},
                                           StoredThemeCase{"light", ThemeMode::Light},
                                           StoredThemeCase{"system", ThemeMode::System},
                                           StoredThemeCase{"Dark", ThemeMode::System},
                                           StoredThemeCase{"", ThemeMode::System},
                                           StoredThemeCase{"purple", ThemeMode::System}));

namespace {

struct StoredLanguageCase
{
    const char *stored;
    std::optional<QString> expected; // none: the device language
    // GoogleTest finds this function by its argument's type and uses it to name the value in its
    // output; otherwise it would print the struct's raw bytes.
    friend void PrintTo(const StoredLanguageCase &c, std::ostream *out)
    {
        *out << '"' << c.stored << '"';
    }
};

class StoredLanguage : public ::testing::TestWithParam<StoredLanguageCase>
{
};

} // namespace

TEST_P(StoredLanguage, OnlyAnInterfaceLanguageIsTaken)
{
    auto preferences = std::make_shared<MemoryPreferences>();
    preferences->setString(localeKey, QString::fromUtf8(GetParam().stored));
    Container container({sharedPreferencesProvider.overrideWithValue(preferences)});
    EXPECT_EQ(container.read(settingsControllerProvider).locale, GetParam().expected);
}

// Case and region are dropped: "EN" gives en and "ru-KZ" gives ru. In "de-RU" the language is de,
// which is not offered, and the region must not be mistaken for ru.
INSTANTIATE_TEST_SUITE_P(Table, StoredLanguage,
                         ::testing::Values(StoredLanguageCase{"kk", QString("kk")},
                                           StoredLanguageCase{"ru-KZ", QString("ru")},
                                           StoredLanguageCase{"EN", QString("en")},
                                           StoredLanguageCase{"de", std::nullopt},
                                           StoredLanguageCase{"de-RU", std::nullopt},
                                           StoredLanguageCase{"", std::nullopt}));

TEST_F(SettingsControllerTest, NothingStoredMeansSystemThemeAndDeviceLanguage)
{
    auto container = start();
    const AppSettings settings = container->read(settingsControllerProvider);
    EXPECT_EQ(settings.themeMode, ThemeMode::System);
    EXPECT_FALSE(settings.locale.has_value());
}

TEST_F(SettingsControllerTest, EmptyStoredLanguageFollowsTheDevice)
{
    // An entry that is present but empty counts as no choice, just like a missing one.
    preferences->setString(localeKey, QString());
    EXPECT_FALSE(start()->read(settingsControllerProvider).locale.has_value());
}

TEST_F(SettingsControllerTest, ChoosingDarkIsPublishedAtOnceAndKeptForTheNextStart)
{
    auto container = start();
    std::vector<ThemeMode> seen;
    // listen does not report the present value, so seen starts out empty and holds only the
    // change. The subscription is kept in a variable to go on listening until the end of the test.
    auto subscription = container->listen(
        settingsControllerProvider, [&](const AppSettings &s) { seen.push_back(s.themeMode); });
    container->notifier(settingsControllerProvider).setThemeMode(ThemeMode::Dark);
    // Checked with no event loop run in between: the change is published within setThemeMode
    // itself.
    EXPECT_EQ(seen, std::vector<ThemeMode>{ThemeMode::Dark});
    EXPECT_EQ(preferences->values.value(themeModeKey).toString(), QStringLiteral("dark"));
    EXPECT_EQ(start()->read(settingsControllerProvider).themeMode, ThemeMode::Dark);
}

TEST_F(SettingsControllerTest, ChoosingTheDeviceLanguageAfterKazakhRemovesTheEntry)
{
    auto container = start();
    auto &controller = container->notifier(settingsControllerProvider);
    // Set first so that the end of the test can show that removing the language leaves the theme
    // alone.
    controller.setThemeMode(ThemeMode::Light);
    controller.setLocale(QStringLiteral("kk"));
    EXPECT_EQ(preferences->values.value(localeKey).toString(), QStringLiteral("kk"));
    EXPECT_EQ(start()->read(settingsControllerProvider).locale, QStringLiteral("kk"));

    // No value means the device language, stored as a missing entry and not as an empty text.
    controller.setLocale(std::nullopt);
    EXPECT_FALSE(preferences->values.contains(localeKey));
    const AppSettings settings = container->read(settingsControllerProvider);
    EXPECT_FALSE(settings.locale.has_value());
    EXPECT_EQ(settings.themeMode, ThemeMode::Light);
    EXPECT_FALSE(start()->read(settingsControllerProvider).locale.has_value());
}

TEST(SharedPreferencesProvider, FailsWithoutTheStartUpOverride)
{
    Container container;
    try {
        container.read(sharedPreferencesProvider);
        // Leaves the test by returning, not by throwing, so the handler below does not swallow it.
        // An exception of another type is not caught there and fails the test too.
        FAIL() << "read without override";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "override sharedPreferencesProvider");
    }
}

TEST(SettingsFilePreferences, RoundTripsThroughTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        // The inner block destroys this store before the file is opened again, so the second one
        // can only know what was written to disk.
        SettingsFilePreferences preferences(path);
        preferences.setString(themeModeKey, QStringLiteral("dark"));
        // Quotes, equals sign, semicolon and brackets have a meaning of their own in an ini file
        // and must come back unchanged. So must the comma in "a,b", which may not split one entry
        // into two, and the list with a single entry.
        preferences.setString(QStringLiteral("assistant.threads"),
                              QStringLiteral("[{\"title\":\"a/b = c; [x]\"}]"));
        preferences.setStringList(QStringLiteral("search.recent.orders"),
                                  {QStringLiteral("стол"), QStringLiteral("a,b")});
        preferences.setStringList(QStringLiteral("search.recent.stock"), {QStringLiteral("one")});
        preferences.flush();
    }
    SettingsFilePreferences reopened(path);
    EXPECT_EQ(reopened.string(themeModeKey), QStringLiteral("dark"));
    EXPECT_EQ(reopened.string(QStringLiteral("assistant.threads")),
              QStringLiteral("[{\"title\":\"a/b = c; [x]\"}]"));
    EXPECT_EQ(reopened.stringList(QStringLiteral("search.recent.orders")),
              (QStringList{QStringLiteral("стол"), QStringLiteral("a,b")}));
    EXPECT_EQ(reopened.stringList(QStringLiteral("search.recent.stock")),
              QStringList{QStringLiteral("one")});
    // A key never written gives no value at all, which callers can tell from an empty text.
    EXPECT_FALSE(reopened.string(QStringLiteral("missing")).has_value());
}

TEST(SettingsFilePreferences, DamagedFileReadsAsDefaults)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed because the data begins with a zero byte, at which a write that
    // measures the text itself would stop and leave the file empty.
    file.write("\x00\xff garbage [[[ \n settings.themeMode=@Variant(\\0\\0\\0\\x7f)\n"
               "settings.locale=@ByteArray()\n=\n[broken\n",
               90);
    file.close();
    auto preferences = std::make_shared<SettingsFilePreferences>(path);
    Container container({sharedPreferencesProvider.overrideWithValue(
        std::static_pointer_cast<PreferencesStore>(preferences))});
    const AppSettings settings = container.read(settingsControllerProvider);
    EXPECT_EQ(settings.themeMode, ThemeMode::System);
    EXPECT_FALSE(settings.locale.has_value());
}
