#include "l10n/typed_number.h"

#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tavrik;

namespace {

struct TypedCase
{
    const char *language;
    QString text;
    NumberBound bound;
    std::optional<double> value;
    std::optional<NumberRefusal> refusal;
};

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

QString refusalKeyText(const AppLocalizations &l10n, NumberRefusal refusal)
{
    switch (refusal) {
    case NumberRefusal::empty:
        return l10n.typedNumberEmpty();
    case NumberRefusal::notDigits:
        return l10n.typedNumberNotDigits();
    case NumberRefusal::misgrouped:
        return l10n.typedNumberMisgrouped();
    case NumberRefusal::tooLarge:
        return l10n.typedNumberTooLarge();
    case NumberRefusal::negative:
        return l10n.typedNumberNegative();
    case NumberRefusal::notAboveZero:
        return l10n.typedNumberNotAboveZero();
    }
    return {};
}

} // namespace

TEST(TypedNumberTest, ReadsNumbersAsTheLanguageWritesThem)
{
    for (const TypedCase &c : typedCases) {
        const auto l10n = lookupAppLocalizations(c.language);
        const TypedNumber read = TypedNumber::read(c.text, *l10n, c.bound);
        const std::string what = std::string(c.language) + " «" + c.text.toStdString() + "»";
        EXPECT_EQ(read.value(), c.value) << what;
        EXPECT_EQ(read.refusal(), c.refusal) << what;
        EXPECT_EQ(read.refusalText(), c.refusal ? refusalKeyText(*l10n, *c.refusal) : QString())
            << what;
    }
}

TEST(TypedNumberTest, SaysInWordsWhatIsWrong)
{
    const auto ru = lookupAppLocalizations("ru");
    EXPECT_EQ(TypedNumber::read("abc", *ru, zeroOrMore).refusalText(),
              "Введите число цифрами, например 1 250 000 или 2,5");
    EXPECT_EQ(TypedNumber::read("", *ru, zeroOrMore).refusalText(), "Введите число");
    EXPECT_EQ(TypedNumber::read("0", *ru, aboveZero).refusalText(),
              "Число должно быть больше нуля");
}
