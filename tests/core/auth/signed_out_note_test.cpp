#include "core/auth/signed_out_note.h"
#include "core/settings/settings_file_preferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrik;

// The note would hide credentials stored after it: it is off the disk before they are stored,
// also when the application ends without writing its preferences (killed, a power cut).
TEST(SignedOutNoteTest, IsOffTheDiskOnceForgotten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    auto preferences = std::make_shared<SettingsFilePreferences>(file);
    SignedOutNote note(preferences, [preferences] { preferences->flush(); });
    note.noteSignedOut(QStringLiteral("https://erp.tavrik.kz"), note.stamp());
    preferences->flush();
    ASSERT_EQ(SignedOutNote(std::make_shared<SettingsFilePreferences>(file)).signedOutAt(),
              QStringLiteral("https://erp.tavrik.kz"));

    note.forget();
    EXPECT_EQ(SignedOutNote(std::make_shared<SettingsFilePreferences>(file)).signedOutAt(),
              std::nullopt);
}

// What a read or a deletion proved no longer holds once credentials were stored meanwhile.
TEST(SignedOutNoteTest, AProofTakenBeforeCredentialsWereStoredNotesNothing)
{
    QTemporaryDir folder;
    auto preferences =
        std::make_shared<SettingsFilePreferences>(folder.filePath(QStringLiteral("settings.ini")));
    SignedOutNote note(preferences);
    const quint64 beforeSignIn = note.stamp();
    note.forget();
    note.noteSignedOut(QStringLiteral("https://erp.tavrik.kz"), beforeSignIn);
    EXPECT_EQ(note.signedOutAt(), std::nullopt);

    note.noteSignedOut(QStringLiteral("https://erp.tavrik.kz"), note.stamp());
    EXPECT_EQ(note.signedOutAt(), QStringLiteral("https://erp.tavrik.kz"));
}
