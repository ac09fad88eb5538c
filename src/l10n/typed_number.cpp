/*
 * Turns the text of a number field into either a double or a refusal with its words in the
 * interface language. TypedNumber::read trims the text, settles the blank case and takes off the
 * sign, then hands the rest to unsignedTypedNumber along with the language's group separator. That
 * splits the text at the decimal mark, checks digits and grouping, and converts; the sign and the
 * bound are judged last. Results travel between the steps as a variant of number or refusal, and
 * the separators found are kept between calls.
 */
#include "l10n/typed_number.h"

#include "l10n/app_localizations.h"
#include "l10n/icu_text.h"

#include <unicode/dcfmtsym.h>

#include <map>
#include <variant>

namespace tavrik {

namespace {

// More whole digits than this and a double no longer keeps every one of them.
constexpr qsizetype mostTypedWholeDigits = 15;

// The language's own group separator ("," in English, a no-break space in Russian and Kazakh).
QChar languageGroupSymbol(const QString &localeName)
{
    // Filled per locale name, so ICU's symbols are built once for each language.
    static std::map<QString, QChar> known;
    const auto found = known.find(localeName);
    if (found != known.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(localeName.toUtf8().constData()), status);
    const QString symbol =
        U_SUCCESS(status)
            ? fromIcu(symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol))
            : QString();
    // Without a single-character symbol the no-break space stands in, which isGroupingBlank()
    // takes anyway, so no extra character groups.
    const QChar group = symbol.size() == 1 ? symbol.front() : QChar(0x00A0);
    known.emplace(localeName, group);
    return group;
}

// Taken in any language and free to mix with its own separator: in English "1 250,000" has groups
// 1, 3, 3 and reads as 1250000.
bool isGroupingBlank(QChar c)
{
    return c == QChar(0x0020) || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

// QChar::isDigit() would also let through the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number without its sign, or why it is none. A comma is a decimal mark when commaIsMark.
std::variant<double, NumberRefusal> unsignedTypedNumber(QStringView text, QChar group,
                                                        bool commaIsMark)
{
    qsizetype markAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool mark = (c == QLatin1Char('.') && group != QLatin1Char('.')) ||
                          (c == QLatin1Char(',') && commaIsMark);
        if (!mark)
            continue;
        // Where a comma is a mark, "1,250,000" stops here at its second comma.
        if (markAt >= 0)
            return NumberRefusal::notDigits;
        markAt = i;
    }
    const QStringView whole = markAt < 0 ? text : text.left(markAt);
    const QStringView fraction = markAt < 0 ? QStringView() : text.mid(markAt + 1);
    for (const QChar c : fraction)
        if (!isAsciiDigit(c))
            return NumberRefusal::notDigits;

    // "1 250 000" leaves digits "1250000" and groups 1, 3, 3. Text without separators leaves one
    // group of any length, which the grouping check skips.
    QString digits;
    QList<qsizetype> groups;
    qsizetype run = 0;
    for (const QChar c : whole) {
        if (isAsciiDigit(c)) {
            digits += c;
            ++run;
        } else if (isGroupingBlank(c) || c == group) {
            groups << run;
            run = 0;
        } else {
            return NumberRefusal::notDigits;
        }
    }
    groups << run;
    // One side of the mark may be missing, as in ".5" or "5.", but not both.
    if (digits.isEmpty() && fraction.isEmpty())
        return NumberRefusal::notDigits;
    // "24 500" passes with 2, 3; "2500 000" fails with 4, 3, and a doubled blank fails on its
    // group of 0.
    if (groups.size() > 1) {
        if (groups.front() < 1 || groups.front() > 3)
            return NumberRefusal::misgrouped;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i] != 3)
                return NumberRefusal::misgrouped;
    }
    // Leading zeros carry no value, so they do not count towards the limit.
    qsizetype leadingZeros = 0;
    while (leadingZeros < digits.size() && digits[leadingZeros] == QLatin1Char('0'))
        ++leadingZeros;
    if (digits.size() - leadingZeros > mostTypedWholeDigits)
        return NumberRefusal::tooLarge;

    QString plain = digits.isEmpty() ? QStringLiteral("0") : digits;
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction.toString();
    return plain.toDouble();
}

std::variant<double, NumberRefusal> unsignedTypedNumber(QStringView text, QChar group)
{
    const bool commaGroups = group == QLatin1Char(',');
    // Grouping is tried first, so English "1,250" is 1250. "2,5" gives groups 1, 1, is misgrouped,
    // and the second pass reads 2.5.
    auto read = unsignedTypedNumber(text, group, !commaGroups);
    // "2,5" in a language that groups with commas: a lone comma that cannot be grouping is
    // the decimal mark its writer meant.
    if (commaGroups && std::holds_alternative<NumberRefusal>(read) &&
        std::get<NumberRefusal>(read) == NumberRefusal::misgrouped &&
        text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        read = unsignedTypedNumber(text, group, true);
    return read;
}

QString refusalWords(NumberRefusal refusal, const AppLocalizations &l10n)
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
    return l10n.typedNumberNotDigits();
}

} // namespace

// read() passes either a value or a refusal with its words, never both.
TypedNumber::TypedNumber(std::optional<double> value, std::optional<NumberRefusal> refusal,
                         QString refusalText)
    : m_value(value)
    , m_refusal(refusal)
    , m_refusalText(std::move(refusalText))
{
}

TypedNumber TypedNumber::read(const QString &text, const AppLocalizations &l10n, NumberBound bound,
                              std::optional<double> whenEmpty)
{
    const auto refused = [&l10n](NumberRefusal refusal) {
        return TypedNumber(std::nullopt, refusal, refusalWords(refusal, l10n));
    };
    QStringView rest = QStringView(text).trimmed();
    // whenEmpty is returned as given, without a check against bound.
    if (rest.isEmpty())
        return whenEmpty ? TypedNumber(whenEmpty, std::nullopt, QString())
                         : refused(NumberRefusal::empty);
    // U+2212 is the typographic minus. A sign with nothing after it leaves an empty rest, refused
    // as notDigits.
    const bool minus = rest.front() == QLatin1Char('-') || rest.front() == QChar(0x2212);
    if (minus || rest.front() == QLatin1Char('+'))
        rest = rest.mid(1).trimmed();
    const auto read = unsignedTypedNumber(rest, languageGroupSymbol(l10n.localeName()));
    // Unreadable text is reported before its sign: "-abc" is notDigits, "-5" negative or
    // notAboveZero.
    if (const auto *refusal = std::get_if<NumberRefusal>(&read))
        return refused(*refusal);
    const double value = std::get<double>(read);
    // A minus is refused even before a zero: no one means "-0" as a price or a quantity.
    if (minus)
        return refused(bound == NumberBound::aboveZero ? NumberRefusal::notAboveZero
                                                       : NumberRefusal::negative);
    if (bound == NumberBound::aboveZero && value == 0)
        return refused(NumberRefusal::notAboveZero);
    return TypedNumber(value, std::nullopt, QString());
}

} // namespace tavrik
