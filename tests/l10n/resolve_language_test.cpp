/*
 * Checks the choice of a language from a stored one and the device's list, and the functions that
 * tell which languages are supported. A supported stored language wins, then the first supported
 * device language, then English. The rows of the table run through one parameterized test.
 */
#include "l10n/resolve_language.h"
#include "l10n/supported_languages.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct LanguageCase
{
    // Becomes part of the test's name, so GoogleTest needs it unique in the table and free of
    // spaces and punctuation.
    const char *name;
    std::optional<QString> stored;
    QStringList device;
    const char *expected;
};

void PrintTo(const LanguageCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResolveLanguageTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(ResolveLanguageTest, ChoosesStoredThenDeviceThenEnglish)
{
    const LanguageCase &c = GetParam();
    EXPECT_EQ(resolveLanguage(c.stored, c.device), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResolveLanguageTest,
    testing::Values(
        LanguageCase{"GermanDevice", std::nullopt, {"de-DE", "de"}, "en"},
        LanguageCase{"RussianInKazakhstan", std::nullopt, {"ru-KZ"}, "ru"},
        LanguageCase{"PosixName", std::nullopt, {"kk_KZ.UTF-8"}, "kk"},
        LanguageCase{"ScriptIgnored", std::nullopt, {"kk-Cyrl-KZ"}, "kk"},
        LanguageCase{
            "FirstSupportedDeviceLanguage", std::nullopt, {"de-DE", "ru-RU", "en-US"}, "ru"},
        LanguageCase{"NoDeviceLanguages", std::nullopt, {}, "en"},
        LanguageCase{"StoredKazakhWinsOverDevice", QString("kk"), {"ru-RU", "en-US"}, "kk"},
        LanguageCase{"StoredEnglishWinsOverDevice", QString("en"), {"ru-KZ"}, "en"},
        LanguageCase{"EmptyStoredFollowsDevice", QString(""), {"ru-KZ"}, "ru"},
        LanguageCase{"UnsupportedStoredFollowsDevice", QString("de"), {"kk-KZ"}, "kk"},
        LanguageCase{"UnsupportedEverywhere", QString("fr"), {"de-DE", "C"}, "en"}),
    [](const testing::TestParamInfo<LanguageCase> &info) { return info.param.name; });

TEST(SupportedLanguages, InMenuOrder)
{
    EXPECT_EQ(supportedLanguages(), QStringList({"en", "kk", "ru"}));
}

TEST(SupportedLanguages, LanguagePartDecides)
{
    EXPECT_TRUE(isSupported(u"ru"));
    EXPECT_TRUE(isSupported(u"ru-KZ"));
    // Neither upper case nor an underscore in place of the hyphen changes the answer.
    EXPECT_TRUE(isSupported(u"RU_ru"));
    EXPECT_FALSE(isSupported(u"de-DE"));
    EXPECT_FALSE(isSupported(u""));
    // The whole language part is compared, so beginning with "ru" is not enough.
    EXPECT_FALSE(isSupported(u"rus"));
    // Territory, encoding and modifier are all cut off.
    EXPECT_EQ(languageOf(u"ru_KZ.UTF-8@euro"), "ru");
}

} // namespace
