/*
 * Checks the texts AppLocalizations gives in English, Kazakh and Russian, and how
 * lookupAppLocalizations finds them. The plural tables pair a language, a pointer to a message
 * method and a count with the exact sentence expected; one parameterized body looks the language
 * up, calls the method through the pointer and compares. Further tests take a bare language code
 * and check the title, the locale name and the sharing of instances. The last two cover failures:
 * an unsupported locale, a missing argument and an unknown key each throw.
 */
#include "l10n/lookup_app_localizations.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;

namespace {

using CountMessage = QString (AppLocalizations::*)(qint64) const;

// One row of a plural table. The strings are bare pointers, so rows are built from literals, which
// outlive the copies GoogleTest keeps of its parameters.
struct PluralCase
{
    const char *language;
    // Used in PrintTo alone; the method called is the one in message, so the two have to be kept
    // in step by hand.
    const char *name;
    CountMessage message;
    int count;
    const char *expected;
};

// GoogleTest finds this overload through the namespace of PluralCase and prints a row as, for
// example, ru outboxPending(21). Without it a failed row would appear as the raw bytes of the
// struct.
void PrintTo(const PluralCase &c, std::ostream *os)
{
    *os << c.language << " " << c.name << "(" << c.count << ")";
}

class PluralMessageTest : public testing::TestWithParam<PluralCase>
{
};

TEST_P(PluralMessageTest, ChoosesTheFormOfTheLanguage)
{
    const PluralCase &c = GetParam();
    const auto l10n = lookupAppLocalizations(QString::fromLatin1(c.language));
    // The inner parentheses are required, since a call binds tighter than .* does. The int count
    // widens to the qint64 the method takes.
    EXPECT_EQ(((*l10n).*c.message)(c.count), QString::fromUtf8(c.expected));
}

constexpr CountMessage outbox = &AppLocalizations::outboxPending;
constexpr CountMessage waiting = &AppLocalizations::workstationWaitingCount;
constexpr CountMessage photos = &AppLocalizations::enquiryRodoPhotosCount;
constexpr CountMessage positions = &AppLocalizations::warehousesPositionsCount;

// Russian picks its form by the last digits. 1, 21 and 101 take the singular with a singular verb;
// 2 to 4 and 22 take the second form; 0, 5, 25 and the teens 11, 12 and 14 take the third, though
// 11 ends in 1 and 12 in 2. English keeps its singular for 1, so 21 is plural, and Kazakh has the
// same words after 1 and 5.
INSTANTIATE_TEST_SUITE_P(
    OutboxPending, PluralMessageTest,
    testing::Values(PluralCase{"en", "outboxPending", outbox, 1, "1 command waiting to send"},
                    PluralCase{"en", "outboxPending", outbox, 0, "0 commands waiting to send"},
                    PluralCase{"en", "outboxPending", outbox, 2, "2 commands waiting to send"},
                    PluralCase{"en", "outboxPending", outbox, 21, "21 commands waiting to send"},
                    PluralCase{"kk", "outboxPending", outbox, 1, "1 команда жіберуді күтіп тұр"},
                    PluralCase{"kk", "outboxPending", outbox, 5, "5 команда жіберуді күтіп тұр"},
                    PluralCase{"ru", "outboxPending", outbox, 1, "1 команда ждёт отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 21, "21 команда ждёт отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 101, "101 команда ждёт отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 2, "2 команды ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 3, "3 команды ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 4, "4 команды ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 22, "22 команды ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 5, "5 команд ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 11, "11 команд ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 12, "12 команд ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 14, "14 команд ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 25, "25 команд ждут отправки"},
                    PluralCase{"ru", "outboxPending", outbox, 0, "0 команд ждут отправки"}));

// The text for 1 is the same in Kazakh and Russian, so that row cannot tell the two languages
// apart; the rows for 5 can.
INSTANTIATE_TEST_SUITE_P(
    WorkstationWaitingCount, PluralMessageTest,
    testing::Values(PluralCase{"en", "workstationWaitingCount", waiting, 1, "1 operation"},
                    PluralCase{"en", "workstationWaitingCount", waiting, 0, "0 operations"},
                    PluralCase{"en", "workstationWaitingCount", waiting, 5, "5 operations"},
                    PluralCase{"kk", "workstationWaitingCount", waiting, 1, "1 операция"},
                    PluralCase{"kk", "workstationWaitingCount", waiting, 5, "5 операция"},
                    PluralCase{"ru", "workstationWaitingCount", waiting, 1, "1 операция"},
                    PluralCase{"ru", "workstationWaitingCount", waiting, 21, "21 операция"},
                    PluralCase{"ru", "workstationWaitingCount", waiting, 3, "3 операции"},
                    PluralCase{"ru", "workstationWaitingCount", waiting, 5, "5 операций"},
                    PluralCase{"ru", "workstationWaitingCount", waiting, 11, "11 операций"}));

// The Russian noun here does not change, so 1, 3 and 5 must differ in the number alone.
INSTANTIATE_TEST_SUITE_P(
    EnquiryRodoPhotosCount, PluralMessageTest,
    testing::Values(PluralCase{"en", "enquiryRodoPhotosCount", photos, 1, "1 photo attached"},
                    PluralCase{"en", "enquiryRodoPhotosCount", photos, 0, "0 photos attached"},
                    PluralCase{"en", "enquiryRodoPhotosCount", photos, 3, "3 photos attached"},
                    PluralCase{"kk", "enquiryRodoPhotosCount", photos, 1, "1 фото тіркелді"},
                    PluralCase{"kk", "enquiryRodoPhotosCount", photos, 5, "5 фото тіркелді"},
                    PluralCase{"ru", "enquiryRodoPhotosCount", photos, 1, "1 фото приложено"},
                    PluralCase{"ru", "enquiryRodoPhotosCount", photos, 3, "3 фото приложено"},
                    PluralCase{"ru", "enquiryRodoPhotosCount", photos, 5, "5 фото приложено"}));

// 101 goes back to the singular and 12 does not follow 2, so neither the size of a number nor its
// last digit alone decides the form.
INSTANTIATE_TEST_SUITE_P(
    WarehousesPositionsCount, PluralMessageTest,
    testing::Values(PluralCase{"en", "warehousesPositionsCount", positions, 1, "1 item position"},
                    PluralCase{"en", "warehousesPositionsCount", positions, 0, "0 item positions"},
                    PluralCase{"en", "warehousesPositionsCount", positions, 7, "7 item positions"},
                    PluralCase{"kk", "warehousesPositionsCount", positions, 1, "1 позиция"},
                    PluralCase{"kk", "warehousesPositionsCount", positions, 5, "5 позиция"},
                    PluralCase{"ru", "warehousesPositionsCount", positions, 1, "1 позиция"},
                    PluralCase{"ru", "warehousesPositionsCount", positions, 101, "101 позиция"},
                    PluralCase{"ru", "warehousesPositionsCount", positions, 2, "2 позиции"},
                    PluralCase{"ru", "warehousesPositionsCount", positions, 12, "12 позиций"},
                    PluralCase{"ru", "warehousesPositionsCount", positions, 25, "25 позиций"}));

// Counts are plain digits: ICU's "#" would write "1,000" in English and "1 000" in Russian.
INSTANTIATE_TEST_SUITE_P(
    DigitsWithoutGrouping, PluralMessageTest,
    testing::Values(
        PluralCase{"en", "outboxPending", outbox, 1000, "1000 commands waiting to send"},
        PluralCase{"kk", "outboxPending", outbox, 12345, "12345 команда жіберуді күтіп тұр"},
        PluralCase{"ru", "outboxPending", outbox, 1000, "1000 команд ждут отправки"},
        PluralCase{"ru", "outboxPending", outbox, 1001, "1001 команда ждёт отправки"},
        PluralCase{"ru", "warehousesPositionsCount", positions, 1000000, "1000000 позиций"},
        PluralCase{"ru", "enquiryRodoPhotosCount", photos, 2024, "2024 фото приложено"}));

class LanguageTest : public testing::TestWithParam<const char *>
{
};

TEST_P(LanguageTest, TitleAndLocaleName)
{
    const auto l10n = lookupAppLocalizations(QString::fromLatin1(GetParam()));
    EXPECT_EQ(l10n->appTitle(), "TAVRIK Zivi");
    // The name is the bare code given to the lookup, with no region added.
    EXPECT_EQ(l10n->localeName(), GetParam());
}

TEST_P(LanguageTest, LookupSharesOneInstancePerLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    // Compares the handles, not the texts. Both live until the comparison ends, so equality cannot
    // come from one instance being freed and its address reused.
    EXPECT_EQ(lookupAppLocalizations(language), lookupAppLocalizations(language));
    // A region does not lead to a second instance: kk-KZ gives the one for kk.
    EXPECT_EQ(lookupAppLocalizations(language + "-KZ"), lookupAppLocalizations(language));
}

INSTANTIATE_TEST_SUITE_P(Supported, LanguageTest, testing::Values("en", "kk", "ru"));

TEST(LookupAppLocalizations, UnsupportedLocaleFailsNamingIt)
{
    // A bare code, a code with a region, and a null string, which must fail too instead of falling
    // back to a default language.
    for (const QString &locale : {QStringLiteral("de"), QStringLiteral("de-DE"), QString()}) {
        try {
            lookupAppLocalizations(locale);
            // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining locales are still tried.
            ADD_FAILURE() << "no error for " << locale.toStdString();
        } catch (const std::invalid_argument &error) {
            // The error must quote the locale as it was passed, so de-DE keeps its region.
            EXPECT_NE(std::string(error.what()).find('"' + locale.toStdString() + '"'),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(AppLocalizations, MessageByKeyFormatsNamedArguments)
{
    const auto russian = lookupAppLocalizations("ru");
    // The lookup by key must give the same text as the typed method, here the Russian form for 3.
    EXPECT_EQ(russian->message("outboxPending", {{"count", 3}}), russian->outboxPending(3));
    // A known key without its count and an unknown key throw different types, so a caller can tell
    // the two apart.
    EXPECT_THROW(russian->message("outboxPending"), std::invalid_argument);
    EXPECT_THROW(russian->message("noSuchLabel"), std::out_of_range);
}

} // namespace
