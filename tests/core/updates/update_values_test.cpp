/*
 * Checks the update values without a network: how an AppUpdate is read from loosely typed JSON,
 * how a package's file name follows from its build and link, and how UpdateState::copyWith merges
 * changes into a state. The first two run from tables, the last compares whole states, so a field
 * changed by mistake shows up as well.
 */
#include "core/updates/app_update.h"
#include "core/updates/update_package.h"
#include "core/updates/update_state.h"

#include "support/qt_printers.h"
#include "update_printers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct FromJsonCase
{
    const char *json;
    AppUpdate expected;
};

class AppUpdateFromJson : public ::testing::TestWithParam<FromJsonCase>
{
};

struct FileNameCase
{
    const char *url;
    const char *expected;
};

class PackageFileName : public ::testing::TestWithParam<FileNameCase>
{
};

} // namespace

TEST_P(AppUpdateFromJson, ReadsLoosely)
{
    // Text that does not parse gives an empty object, so a typo in a row shows up as default
    // values and not as a parse error.
    const QJsonObject json = QJsonDocument::fromJson(GetParam().json).object();
    EXPECT_EQ(AppUpdate::fromJson(json), GetParam().expected) << GetParam().json;
}

// Whole numbers in text are read ("12" is 12), but "12a" and 7.5 give build 0, as does 2147483648,
// one more than a 32-bit int holds. A mandatory of true or 1 counts as set, the text "true" does
// not. Numbers given for texts are written out, so version 2 becomes "2".
INSTANTIATE_TEST_SUITE_P(
    Table, AppUpdateFromJson,
    ::testing::Values(
        FromJsonCase{
            R"({"version": "1.2", "build": 7, "url": "https://h/a", "notes": "n", "mandatory": true})",
            {"1.2", 7, "https://h/a", "n", true}},
        FromJsonCase{R"({"build": "12", "mandatory": 1})", {"", 12, "", "", true}},
        FromJsonCase{R"({"build": "12a", "mandatory": "true"})", {"", 0, "", "", false}},
        FromJsonCase{R"({"build": 7.5, "mandatory": 0})", {"", 0, "", "", false}},
        FromJsonCase{R"({"version": 2, "build": null, "notes": null})", {"2", 0, "", "", false}},
        // Numbers beyond 64 bits read as absent (converting them is undefined behaviour).
        FromJsonCase{R"({"version": 1e19, "build": 1e19, "notes": -1e19})", {"", 0, "", "", false}},
        FromJsonCase{R"({"version": 9223372036854775807, "build": 2147483648, "notes": 1.5})",
                     {"9223372036854775807", 0, "", "1.5", false}},
        FromJsonCase{R"({"version": -9.223372036854775808e18, "notes": 1e18})",
                     {"-9223372036854775808", 0, "", "1000000000000000000", false}},
        FromJsonCase{R"({})", {"", 0, "", "", false}}));

TEST_P(PackageFileName, FollowsTheEndOfThePath)
{
    EXPECT_EQ(packageFileName(7, QString::fromUtf8(GetParam().url)),
              QString::fromUtf8(GetParam().expected));
}

// Only the end of the path picks the suffix: "setup.exe?token=1.zip" stays .exe, while
// "get?file=setup.exe" has no known ending in its path and falls back to .zip. The match is
// case-sensitive, and .msi or a .gz without .tar falls back too.
INSTANTIATE_TEST_SUITE_P(
    Table, PackageFileName,
    ::testing::Values(FileNameCase{"https://h/files/app-linux.tar.gz", "tavrik-7.tar.gz"},
                      FileNameCase{"https://h/files/app.zip", "tavrik-7.zip"},
                      FileNameCase{"https://h/files/setup.exe", "tavrik-7.exe"},
                      FileNameCase{"https://h/files/setup.exe?token=1.zip", "tavrik-7.exe"},
                      FileNameCase{"https://h/get?file=setup.exe", "tavrik-7.zip"},
                      FileNameCase{"https://h/files/SETUP.EXE", "tavrik-7.zip"},
                      FileNameCase{"https://h/files/setup.msi", "tavrik-7.zip"},
                      FileNameCase{"https://h/files/app.gz", "tavrik-7.zip"}));

TEST(UpdateStateCopyWith, KeepsWhatIsNotGivenAndClearFlagsWin)
{
    const AppUpdate update{"1.2", 7, "https://h/a.zip", "", false};
    // Every field differs from its empty or false default, so one that the copy loses is noticed.
    const UpdateState state{
        update, 0.5, QStringLiteral("broken"), true, true, QStringLiteral("1.0.0"), 6};

    EXPECT_EQ(state.copyWith({}), state);
    // An empty optional in the changes means "keep", so emptying a field needs a flag of its own.
    // Here each of the three fields gets both a new value and its flag, and the flag wins.
    const UpdateState cleared = state.copyWith({.available = update,
                                                .progress = 0.7,
                                                .failure = QStringLiteral("again"),
                                                .clearAvailable = true,
                                                .clearProgress = true,
                                                .clearFailure = true});
    EXPECT_EQ(cleared, (UpdateState{std::nullopt, std::nullopt, std::nullopt, true, true,
                                    QStringLiteral("1.0.0"), 6}));
    // False has to be told apart from "not given": both flags go from true to false and the rest
    // stays.
    EXPECT_EQ(state.copyWith({.dismissed = false, .isChecking = false}),
              (UpdateState{update, 0.5, QStringLiteral("broken"), false, false,
                           QStringLiteral("1.0.0"), 6}));
}
