/*
 * Feeds typed texts to TypedNumber::read with the localized texts of a language and a lower bound,
 * and checks the number or the refusal that comes out. One table covers the reading itself, the
 * other the words shown for each refusal. The first test also looks its words up in the second
 * table through wordsOf, so a refusal in typedCases needs a row of the same language and kind in
 * refusalCases.
 */
#include "l10n/typed_number.h"

#include "l10n/lookup_app_localizations.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace tavrik;

namespace {

struct TypedCase
{
    // Decides what a comma means: "1,250" is 1250 in en but 1.25 in ru, while "2,5" is 2.5 in
    // both.
    const char *language;
    // Characters that are hard to tell apart by eye, such as the narrow no-break space U+202F or
    // the minus sign U+2212, are written as escapes in the table.
    QString text;
    NumberBound bound;
    // Empty exactly in the rows that expect a refusal. It is compared without tolerance, so
    // 1250000.75 must come out as that very double.
    std::optional<double> value;
    // The kind counts, not only that the text is refused: in ru "12 34" is misgrouped, but "1,2,3"
    // is notDigits.
    std::optional<NumberRefusal> refusal;
};

// Short names for the rows below. The bound also picks the refusal: -5 is negative under
// zeroOrMore but notAboveZero under aboveZero, which refuses 0 as well.
constexpr auto zeroOrMore = NumberBound::zeroOrMore;
constexpr auto aboveZero = NumberBound::aboveZero;

// ru and kk group with a no-break space and write a decimal comma; en groups with a comma.
const TypedCase typedCases[] = {
    {"ru", "24 500", zeroOrMore, 24500, {}},
    {"ru", "1 250 000", zeroOrMore, 1250000, {}},
    {"ru", "2,5", aboveZero, 2.5, {}},
    {"ru", "2.5", aboveZero, 2.5, {}},
    {"ru", "1 250 000,75", zeroOrMore, 1250000.75, {}},
    {"ru", "abc", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "", zeroOrMore, {}, NumberRefusal::empty},
    {"ru", "1\u00A0250\u202F000", zeroOrMore, 1250000, {}},
    {"ru", "1\u2009250", zeroOrMore, 1250, {}},
    {"ru", "  0,5 ", aboveZero, 0.5, {}},
    {"ru", ",5", aboveZero, 0.5, {}},
    {"ru", "0", zeroOrMore, 0, {}},
    {"kk", "1 250 000,75", zeroOrMore, 1250000.75, {}},
    {"en", "1,250,000", zeroOrMore, 1250000, {}},
    {"en", "1,250,000.75", zeroOrMore, 1250000.75, {}},
    {"en", "1 250 000", zeroOrMore, 1250000, {}},
    {"en", "2,5", aboveZero, 2.5, {}},
    {"en", "1,250", zeroOrMore, 1250, {}},
    {"ru", "1,250", zeroOrMore, 1.25, {}},
    {"ru", "12 34", zeroOrMore, {}, NumberRefusal::misgrouped},
    {"ru", "1  250", zeroOrMore, {}, NumberRefusal::misgrouped},
    {"ru", "1 250,000 5", zeroOrMore, {}, NumberRefusal::notDigits},
    {"en", "1,25,000", zeroOrMore, {}, NumberRefusal::misgrouped},
    {"ru", "1,2,3", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "1.250,5", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "1e3", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "inf", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "NaN", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "\u0663", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", ",", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "-", zeroOrMore, {}, NumberRefusal::notDigits},
    {"ru", "-5", zeroOrMore, {}, NumberRefusal::negative},
    {"ru", "\u22125", zeroOrMore, {}, NumberRefusal::negative},
    {"ru", "-0", zeroOrMore, {}, NumberRefusal::negative},
    {"ru", "-5", aboveZero, {}, NumberRefusal::notAboveZero},
    {"ru", "0,0", aboveZero, {}, NumberRefusal::notAboveZero},
    {"ru", "999 999 999 999 999", zeroOrMore, 999999999999999, {}},
    {"ru", "1 000 000 000 000 000", zeroOrMore, {}, NumberRefusal::tooLarge},
    {"ru", "0001", zeroOrMore, 1, {}},
};

// A refusal of each kind in each language, and the words a person reads for it.
struct RefusalCase
{
    const char *language;
    QString text;
    NumberBound bound;
    NumberRefusal refusal;
    QString words;
};

// Three languages with six kinds of refusal make 18 rows. Keep each pair single, because wordsOf
// returns the first match.
const RefusalCase refusalCases[] = {
    {"ru", "", zeroOrMore, NumberRefusal::empty, "Введите число"},
    {"ru", "abc", zeroOrMore, NumberRefusal::notDigits,
     "Введите число цифрами, например 1 250 000 или 2,5"},
    {"ru", "12 34", zeroOrMore, NumberRefusal::misgrouped,
     "Разбивайте цифры на группы по три: 1 250 000"},
    {"ru", "1 000 000 000 000 000", zeroOrMore, NumberRefusal::tooLarge, "Слишком большое число"},
    {"ru", "-5", zeroOrMore, NumberRefusal::negative, "Число не может быть отрицательным"},
    {"ru", "0", aboveZero, NumberRefusal::notAboveZero, "Число должно быть больше нуля"},
    {"kk", "", zeroOrMore, NumberRefusal::empty, "Санды енгізіңіз"},
    {"kk", "abc", zeroOrMore, NumberRefusal::notDigits,
     "Санды цифрлармен жазыңыз, мысалы 1 250 000 немесе 2,5"},
    {"kk", "12 34", zeroOrMore, NumberRefusal::misgrouped,
     "Цифрларды үш-үштен топтаңыз: 1 250 000"},
    {"kk", "1 000 000 000 000 000", zeroOrMore, NumberRefusal::tooLarge, "Сан тым үлкен"},
    {"kk", "-5", zeroOrMore, NumberRefusal::negative, "Сан теріс бола алмайды"},
    {"kk", "0", aboveZero, NumberRefusal::notAboveZero, "Сан нөлден үлкен болуы керек"},
    {"en", "", zeroOrMore, NumberRefusal::empty, "Enter a number"},
    {"en", "abc", zeroOrMore, NumberRefusal::notDigits,
     "Type the number in digits, like 1,250,000 or 2.5"},
    {"en", "1,25,000", zeroOrMore, NumberRefusal::misgrouped,
     "Group the digits in threes, like 1,250,000"},
    {"en", "1,000,000,000,000,000", zeroOrMore, NumberRefusal::tooLarge, "The number is too large"},
    {"en", "-5", zeroOrMore, NumberRefusal::negative, "The number cannot be negative"},
    {"en", "0", aboveZero, NumberRefusal::notAboveZero, "The number must be greater than zero"},
};

// The words of a refusal in a language, as the table above gives them.
QString wordsOf(const char *language, NumberRefusal refusal)
{
    for (const RefusalCase &c : refusalCases) {
        // The string_view makes == compare characters; two plain const char pointers would be
        // compared by address.
        if (std::string_view(c.language) == language && c.refusal == refusal)
            return c.words;
    }
    // Fails the running test without ending it. FAIL() cannot be used here, since it returns from
    // the function without a value.
    ADD_FAILURE() << "no words for a refusal in " << language;
    return {};
}

} // namespace

TEST(TypedNumberTest, ReadsNumbersAsTheLanguageWritesThem)
{
    for (const TypedCase &c : typedCases) {
        const auto l10n = lookupAppLocalizations(c.language);
        const TypedNumber read = TypedNumber::read(c.text, *l10n, c.bound);
        // The quotation marks make spaces at either end visible in a failure, as in «  0,5 ».
        const std::string what = std::string(c.language) + " «" + c.text.toStdString() + "»";
        // The optionals are compared whole, so the 0 read from "0" differs from having no value.
        EXPECT_EQ(read.value(), c.value) << what;
        EXPECT_EQ(read.refusal(), c.refusal) << what;
        // An accepted number must have no refusal text; Qt treats a null and an empty QString as
        // equal here.
        EXPECT_EQ(read.refusalText(), c.refusal ? wordsOf(c.language, *c.refusal) : QString())
            << what;
    }
}

TEST(TypedNumberTest, SaysInWordsWhatIsWrong)
{
    // The expected words come straight from the row. This reaches pairs the test above does not:
    // typedCases has no refusal in kk and only one in en.
    for (const RefusalCase &c : refusalCases) {
        const TypedNumber read =
            TypedNumber::read(c.text, *lookupAppLocalizations(c.language), c.bound);
        const std::string what = std::string(c.language) + " «" + c.text.toStdString() + "»";
        EXPECT_EQ(read.refusal(), c.refusal) << what;
        EXPECT_EQ(read.refusalText(), c.words) << what;
    }
}
