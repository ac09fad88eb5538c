/*
 * Checks two update messages in English, Russian and Kazakh: the headline and the line with
 * version and build. Each row holds the exact texts expected, and the test builds both from
 * version 1.2.0 and build 1234.
 */
#include "l10n/lookup_app_localizations.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct UpdateWordingCase
{
    const char *language;
    const char *headline;
    const char *versionLine;
};

class UpdateWording : public testing::TestWithParam<UpdateWordingCase>
{
};

} // namespace

// The version goes where each language puts it, and a build number is never grouped.
TEST_P(UpdateWording, PlacesVersionAndBuild)
{
    const auto l10n = lookupAppLocalizations(QString::fromLatin1(GetParam().language));
    // The expected texts hold Cyrillic, so they are decoded as UTF-8; for the ASCII language code
    // above Latin-1 is enough.
    EXPECT_EQ(l10n->updateAvailable(QStringLiteral("1.2.0")),
              QString::fromUtf8(GetParam().headline));
    // Four digits are enough to reveal grouping, which would give 1,234 in English.
    EXPECT_EQ(l10n->updateVersionLine(QStringLiteral("1.2.0"), 1234),
              QString::fromUtf8(GetParam().versionLine));
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateWording,
                         testing::Values(UpdateWordingCase{"en", "Update 1.2.0 is available",
                                                           "Version 1.2.0 (build 1234)"},
                                         UpdateWordingCase{"ru", "Доступно обновление 1.2.0",
                                                           "Версия 1.2.0 (сборка 1234)"},
                                         UpdateWordingCase{"kk", "1.2.0 жаңартуы қолжетімді",
                                                           "Нұсқасы 1.2.0 (1234-құрастырылым)"}));
