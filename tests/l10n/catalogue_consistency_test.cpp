#include "l10n/message_catalogue.h"
#include "l10n/supported_languages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>

#include "print_qstring.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// Every translation must offer what the code asks of the English one: the same labels, each
// with the same arguments, or a view shows a hole or fails in one language only.
class CatalogueConsistencyTest : public testing::TestWithParam<QString>
{
protected:
    const MessageCatalogue english = MessageCatalogue::fromResource("en");
};

TEST_P(CatalogueConsistencyTest, SameKeysAsEnglish)
{
    EXPECT_EQ(MessageCatalogue::fromResource(GetParam()).keys(), english.keys());
}

TEST_P(CatalogueConsistencyTest, SameArgumentNamesAsEnglish)
{
    const MessageCatalogue catalogue = MessageCatalogue::fromResource(GetParam());
    for (const QString &key : english.keys()) {
        if (!catalogue.keys().contains(key))
            continue; // reported by SameKeysAsEnglish
        EXPECT_EQ(catalogue.argumentNames(key), english.argumentNames(key)) << key.toStdString();
    }
}

// "#" writes a count with the language's digit grouping; the interface shows plain digits.
TEST_P(CatalogueConsistencyTest, NoGroupedCountSign)
{
    QFile file(":/l10n/" + GetParam() + ".json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject messages = QJsonDocument::fromJson(file.readAll()).object();
    for (auto entry = messages.begin(); entry != messages.end(); ++entry) {
        const QString text = entry.value().toString();
        UErrorCode status = U_ZERO_ERROR;
        icu::MessagePattern pattern(
            icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), text.size()),
            nullptr, status);
        ASSERT_FALSE(U_FAILURE(status)) << entry.key().toStdString();
        for (int32_t i = 0; i < pattern.countParts(); ++i) {
            EXPECT_NE(pattern.getPartType(i), UMSGPAT_PART_TYPE_REPLACE_NUMBER)
                << entry.key().toStdString() << ": write {count, number, ::group-off}";
        }
    }
}

// A catalogue makes each message into a format at its first use: every message shipped must make
// one (an argument type or a number skeleton ICU does not know would fail only there).
TEST_P(CatalogueConsistencyTest, EveryMessageMakesAFormat)
{
    QFile file(":/l10n/" + GetParam() + ".json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject messages = QJsonDocument::fromJson(file.readAll()).object();
    const icu::Locale locale(GetParam().toLatin1().constData());
    for (auto entry = messages.begin(); entry != messages.end(); ++entry) {
        const QString text = entry.value().toString();
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        const icu::MessageFormat format(
            icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), text.size()),
            locale, parseError, status);
        EXPECT_FALSE(U_FAILURE(status)) << entry.key().toStdString() << ": " << u_errorName(status);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueConsistencyTest,
                         testing::ValuesIn(supportedLanguages()),
                         [](const testing::TestParamInfo<QString> &info) {
                             return info.param.toStdString();
                         });

} // namespace
