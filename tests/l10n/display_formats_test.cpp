/*
 * Checks how DisplayFormats writes dates, money, percentages and plain numbers in English, Russian
 * and Kazakh. A table of calls is run in the three languages with the blanks stripped from each
 * result, and separate tests then check what the stripping hides: the grouping and the exact
 * blanks. Figures are also fed back through TypedNumber, which has to return the same double. The
 * last tests cover UTC times, an invalid time and the sharing of one formatter per language.
 */
#include "l10n/display_formats.h"

#include "l10n/lookup_app_localizations.h"
#include "l10n/typed_number.h"

#include "print_qstring.h"

#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// Digits, signs and symbols only: the spaces between them (plain, no-break or narrow) are the
// locale data's to choose.
QString glyphs(const QString &text)
{
    // Without the Unicode properties option \s matches ASCII blanks only, so the no-break and
    // narrow no-break spaces are listed by code. Being static, the pattern is built once.
    static const QRegularExpression space(QStringLiteral("[\\s\\x{00A0}\\x{202F}]"));
    return QString(text).remove(space);
}

// Built in local time, so 14:30 is expected whatever zone the machine runs in. The 15 seconds must
// not appear in any of the forms.
const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 30, 15), Qt::LocalTime);

// One call and its expected text per language. The texts are written without blanks, because the
// result passes through glyphs before it is compared.
struct FormatCase
{
    const char *what;
    // Takes the formatter as an argument, so one row serves the three languages.
    std::function<QString(const DisplayFormats &)> format;
    const char *en;
    const char *ru;
    const char *kk;
};

// Whole tenge show no decimals, others at least two, and more when the figure has them: 1500,
// 2.50, 0.001. Roubles keep two decimals even when whole. 0.1 + 0.2 is slightly above 0.3 in
// binary and must still read 0.30. Halves round away from zero, so 2.5 percent is 3 and 1.25 to
// one decimal is 1.3, where rounding to even would give 2 and 1.2. Currency codes may be in lower
// case or have blanks around them; an unknown one is written after the amount as given.
const FormatCase formatCases[] = {
    {"monthDay", [](const auto &f) { return f.monthDay(afternoon); }, "Mar5", "5мар.", "5нау."},
    {"yearMonthDay", [](const auto &f) { return f.yearMonthDay(afternoon); }, "Mar5,2024",
     "5мар.2024г.", "2024ж.5нау."},
    {"hourMinute", [](const auto &f) { return f.hourMinute(afternoon); }, "14:30", "14:30",
     "14:30"},
    {"yearMonthDayTime", [](const auto &f) { return f.yearMonthDayTime(afternoon); },
     "Mar5,202414:30", "5мар.2024г.14:30", "2024ж.5нау.14:30"},
    {"dayMonth", [](const auto &f) { return f.dayMonth(afternoon); }, "5March", "5марта",
     "5наурыз"},
    {"tenge", [](const auto &f) { return f.tenge(1500); }, "₸1,500", "1500₸", "1500₸"},
    {"tenge with tiyn shows them", [](const auto &f) { return f.tenge(2.5); }, "₸2.50", "2,50₸",
     "2,50₸"},
    {"tenge finer than a tiyn shows every digit", [](const auto &f) { return f.tenge(0.001); },
     "₸0.001", "0,001₸", "0,001₸"},
    {"tenge without the noise of binary sums", [](const auto &f) { return f.tenge(0.1 + 0.2); },
     "₸0.30", "0,30₸", "0,30₸"},
    {"negative tenge", [](const auto &f) { return f.tenge(-1500.4); }, "-₸1,500.40", "-1500,40₸",
     "-1500,40₸"},
    {"a negative zero has no sign", [](const auto &f) { return f.tenge(-0.0); }, "₸0", "0₸", "0₸"},
    {"money without a currency is tenge", [](const auto &f) { return f.money(1500, std::nullopt); },
     "₸1,500", "1500₸", "1500₸"},
    {"money in a blank currency is tenge",
     [](const auto &f) { return f.money(1500, QStringLiteral("  ")); }, "₸1,500", "1500₸", "1500₸"},
    {"money in dollars", [](const auto &f) { return f.money(1500.5, QStringLiteral("USD")); },
     "$1,500.50", "1500,50$", "1500,50$"},
    {"money in roubles", [](const auto &f) { return f.money(1500, QStringLiteral("rub")); },
     "₽1,500.00", "1500,00₽", "1500,00₽"},
    {"money in an unknown code", [](const auto &f) { return f.money(12.5, QStringLiteral("tg")); },
     "12.50tg", "12,50tg", "12,50tg"},
    {"money finer than its currency's decimals",
     [](const auto &f) { return f.money(0.125, QStringLiteral("USD")); }, "$0.125", "0,125$",
     "0,125$"},
    {"money in an unknown code keeps every decimal",
     [](const auto &f) { return f.money(12.125, QStringLiteral("tg")); }, "12.125tg", "12,125tg",
     "12,125tg"},
    {"percent", [](const auto &f) { return f.percent(50); }, "50%", "50%", "50%"},
    {"percent rounds half away from zero", [](const auto &f) { return f.percent(2.5); }, "3%", "3%",
     "3%"},
    {"negative percent rounds away from zero", [](const auto &f) { return f.percent(-2.5); }, "-3%",
     "-3%", "-3%"},
    {"decimal", [](const auto &f) { return f.decimal(2.5); }, "2.5", "2,5", "2,5"},
    {"decimal keeps three decimals", [](const auto &f) { return f.decimal(1234.5678); },
     "1,234.568", "1234,568", "1234,568"},
    {"whole decimal", [](const auto &f) { return f.decimal(12); }, "12", "12", "12"},
    {"negative decimal", [](const auto &f) { return f.decimal(-0.25); }, "-0.25", "-0,25", "-0,25"},
    {"whole measure", [](const auto &f) { return f.measure(35); }, "35", "35", "35"},
    {"measure in its shortest form", [](const auto &f) { return f.measure(12.5); }, "12.5", "12,5",
     "12,5"},
    {"small measure", [](const auto &f) { return f.measure(0.4); }, "0.4", "0,4", "0,4"},
    {"measure keeps every digit it has", [](const auto &f) { return f.measure(1234.5678); },
     "1,234.5678", "1234,5678", "1234,5678"},
    {"negative measure", [](const auto &f) { return f.measure(-0.25); }, "-0.25", "-0,25", "-0,25"},
    {"measure without the noise of binary sums", [](const auto &f) { return f.measure(0.1 + 0.2); },
     "0.3", "0,3", "0,3"},
    {"measure without the noise of a product", [](const auto &f) { return f.measure(0.003 * 150); },
     "0.45", "0,45", "0,45"},
    {"tiny measure has no exponent", [](const auto &f) { return f.measure(0.00001); }, "0.00001",
     "0,00001", "0,00001"},
    {"large measure has no exponent", [](const auto &f) { return f.measure(1e15); },
     "1,000,000,000,000,000", "1000000000000000", "1000000000000000"},
    {"one decimal", [](const auto &f) { return f.oneDecimal(1.25); }, "1.3", "1,3", "1,3"},
    {"one decimal of a whole", [](const auto &f) { return f.oneDecimal(2); }, "2.0", "2,0", "2,0"},
    {"money in tenge by its code is whole tenge",
     [](const auto &f) { return f.money(1250000, QStringLiteral("KZT")); }, "₸1,250,000",
     "1250000₸", "1250000₸"},
    {"money in tenge by its code keeps its tiyn",
     [](const auto &f) { return f.money(1250000.5, QStringLiteral(" kzt ")); }, "₸1,250,000.50",
     "1250000,50₸", "1250000,50₸"},
    {"the figure of whole tenge", [](const auto &f) { return f.tengeFigure(1250000); }, "1,250,000",
     "1250000", "1250000"},
    {"the figure of tenge with tiyn", [](const auto &f) { return f.tengeFigure(1990.5); },
     "1,990.50", "1990,50", "1990,50"},
    {"the figure of tenge beyond the range", [](const auto &f) { return f.tengeFigure(1e20); }, "—",
     "—", "—"},
    // Figures no pattern can show: not finite, or beyond the range of a 64-bit whole number.
    {"tenge of 1e20", [](const auto &f) { return f.tenge(1e20); }, "—", "—", "—"},
    {"tenge of 1e308", [](const auto &f) { return f.tenge(1e308); }, "—", "—", "—"},
    {"tenge of NaN", [](const auto &f) { return f.tenge(std::nan("")); }, "—", "—", "—"},
    {"money of 1e308 without a currency",
     [](const auto &f) { return f.money(1e308, std::nullopt); }, "—", "—", "—"},
    {"money of 1e307 in dollars",
     [](const auto &f) { return f.money(1e307, QStringLiteral("USD")); }, "—", "—", "—"},
    {"money of an infinity in an unknown code",
     [](const auto &f) { return f.money(-HUGE_VAL, QStringLiteral("tg")); }, "—", "—", "—"},
    {"percent of 1e20", [](const auto &f) { return f.percent(1e20); }, "—", "—", "—"},
    {"decimal of 1e20", [](const auto &f) { return f.decimal(1e20); }, "—", "—", "—"},
    {"decimal of an infinity", [](const auto &f) { return f.decimal(HUGE_VAL); }, "—", "—", "—"},
    {"measure of 1e20", [](const auto &f) { return f.measure(-1e20); }, "—", "—", "—"},
    {"measure of NaN", [](const auto &f) { return f.measure(std::nan("")); }, "—", "—", "—"},
};

TEST(DisplayFormats, FormatInTheDisplayLanguage)
{
    for (const FormatCase &c : formatCases) {
        // Ties each language code to its column. Another language needs a field in FormatCase and
        // a pair here.
        for (const auto &[language, expected] :
             {std::pair{"en", c.en}, std::pair{"ru", c.ru}, std::pair{"kk", c.kk}}) {
            const auto formats = lookupDisplayFormats(QString::fromLatin1(language));
            // The comparison uses the stripped text, but the failure message prints the raw one,
            // so the blanks that were chosen can be seen.
            EXPECT_EQ(glyphs(c.format(*formats)), QString::fromUtf8(expected))
                << c.what << " in " << language << ": " << c.format(*formats).toStdString();
        }
    }
}

// The table above compares glyphs only; here the grouping itself: thousands stand apart in
// every language (whichever space the locale data picks).
TEST(DisplayFormats, TengeAreGroupedInEveryLanguage)
{
    // The groups 1, 250 and 000 must have a comma or a blank between them. The non-digit or text
    // edge on both sides prevents a match inside a longer number: ₸1,250,000 matches, while
    // 1250000 ₸ and 11,250,000 do not.
    static const QRegularExpression grouped(
        QStringLiteral("(^|\\D)1[\\s\\x{00A0}\\x{202F},]250[\\s\\x{00A0}\\x{202F},]000(\\D|$)"));
    for (const char *language : {"en", "ru", "kk"}) {
        // The result does not go through glyphs, which would remove the blanks under test. No
        // currency means tenge.
        const QString shown =
            lookupDisplayFormats(QString::fromLatin1(language))->money(1250000, std::nullopt);
        EXPECT_TRUE(grouped.match(shown).hasMatch()) << language << ": " << shown.toStdString();
    }
}

// Figures as a new user meets them: tiyn, fractional sizes, a thousandth. Each form shows the
// figure as it stands, and a field prefilled with it reads back as the very same figure.
TEST(DisplayFormats, ShowFiguresAsTheyStandAndReadThemBack)
{
    // One value with its exact text in three forms; unlike in FormatCase, the blanks count.
    struct Standing
    {
        double value;
        const char *measure[2]; // en, then ru and kk (their blanks no-break spaces)
        const char *tenge[2];
        const char *tengeFigure[2];
    };
    // Tenge pads 0.5 to 0.50 but leaves 0.001 with its three decimals, and the whole 1250000 has
    // none, while measure adds no padding at all.
    const Standing cases[] = {
        {0.001, {"0.001", "0,001"}, {"₸0.001", "0,001 ₸"}, {"0.001", "0,001"}},
        {0.5, {"0.5", "0,5"}, {"₸0.50", "0,50 ₸"}, {"0.50", "0,50"}},
        {2.7, {"2.7", "2,7"}, {"₸2.70", "2,70 ₸"}, {"2.70", "2,70"}},
        {718.5, {"718.5", "718,5"}, {"₸718.50", "718,50 ₸"}, {"718.50", "718,50"}},
        {1250.75, {"1,250.75", "1 250,75"}, {"₸1,250.75", "1 250,75 ₸"}, {"1,250.75", "1 250,75"}},
        {4875000.5,
         {"4,875,000.5", "4 875 000,5"},
         {"₸4,875,000.50", "4 875 000,50 ₸"},
         {"4,875,000.50", "4 875 000,50"}},
        {123456789.99,
         {"123,456,789.99", "123 456 789,99"},
         {"₸123,456,789.99", "123 456 789,99 ₸"},
         {"123,456,789.99", "123 456 789,99"}},
        {1250000,
         {"1,250,000", "1 250 000"},
         {"₸1,250,000", "1 250 000 ₸"},
         {"1,250,000", "1 250 000"}},
    };
    // Index 0 is English, whose form is returned as typed. Russian and Kazakh share the second
    // form, with each plain space turned into U+00A0, the one before ₸ included, so a narrow
    // no-break space in the output would fail here.
    const auto written = [](const char *const *forms, int language) {
        QString text = QString::fromUtf8(forms[language == 0 ? 0 : 1]);
        return language == 0 ? text : text.replace(QLatin1Char(' '), QChar(0x00A0));
    };
    const char *languages[] = {"en", "ru", "kk"};
    for (int language = 0; language < 3; ++language) {
        const QString name = QString::fromLatin1(languages[language]);
        const auto formats = lookupDisplayFormats(name);
        const auto l10n = lookupAppLocalizations(name);
        for (const Standing &c : cases) {
            const std::string what = std::to_string(c.value) + " in " + languages[language];
            EXPECT_EQ(formats->measure(c.value), written(c.measure, language)) << what;
            // Shares the texts of measure, which works while no value in the table has more than
            // three decimals: 1234.5678 would be rounded to 1,234.568 here and kept whole by
            // measure.
            EXPECT_EQ(formats->decimal(c.value), written(c.measure, language)) << what;
            EXPECT_EQ(formats->tenge(c.value), written(c.tenge, language)) << what;
            EXPECT_EQ(formats->money(c.value, QStringLiteral("KZT")), written(c.tenge, language))
                << what;
            EXPECT_EQ(formats->tengeFigure(c.value), written(c.tengeFigure, language)) << what;
            // tengeFigure is the amount without its ₸, so both forms are bare numbers. For 1250.75
            // the reader gets 1,250.75 in English and 1 250,75 in Russian, where it has to accept
            // the no-break space. Doubles are compared exactly, with no tolerance, so even
            // 123456789.99 must come back bit for bit.
            for (const QString &prefill :
                 {formats->measure(c.value), formats->tengeFigure(c.value)})
                EXPECT_EQ(TypedNumber::read(prefill, *l10n, NumberBound::zeroOrMore).value(),
                          c.value)
                    << what << ": " << prefill.toStdString();
        }
    }
}

TEST(DisplayFormats, ShowUtcTimesInLocalTime)
{
    const auto formats = lookupDisplayFormats(QStringLiteral("en"));
    // The same instant in another zone: on a machine at UTC+5 it holds 09:30 and must still be
    // written as 14:30.
    const QDateTime utc = afternoon.toUTC();
    EXPECT_EQ(formats->hourMinute(utc), formats->hourMinute(afternoon));
    EXPECT_EQ(formats->yearMonthDay(utc), formats->yearMonthDay(afternoon));
    // An invalid time gives an empty text, unlike a figure that cannot be shown, which gives a
    // dash.
    EXPECT_EQ(formats->hourMinute(QDateTime()), QString());
}

TEST(DisplayFormats, AreBuiltOncePerLanguage)
{
    // Compares the returned handles, so two separate formatters with equal settings would fail.
    EXPECT_EQ(lookupDisplayFormats(QStringLiteral("ru")),
              lookupDisplayFormats(QStringLiteral("ru")));
    // A lookup for kk after one for ru must not hand back the ru formatter.
    EXPECT_EQ(lookupDisplayFormats(QStringLiteral("kk"))->localeName(), QStringLiteral("kk"));
}

} // namespace
