#pragma once

#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// What a number field asks of its number besides being one.
enum class NumberBound {
    zeroOrMore, // a price, a quantity that may be nothing
    aboveZero,  // a quantity or measure that must be something
};

// Why a typed number was not taken.
enum class NumberRefusal {
    empty,
    notDigits,    // letters, two decimal marks, an exponent, a sign in the middle
    misgrouped,   // grouping blanks that do not split the whole part in threes
    tooLarge,     // more than fifteen whole digits: beyond what a figure keeps exactly
    negative,     // a minus where the bound is zeroOrMore
    notAboveZero, // zero or a minus where the bound is aboveZero
};

// A number as a person types it in the interface language: "24 500", "1 250 000,75", "2,5",
// "2.5". The whole part may be grouped in threes by blanks (space, no-break space, narrow
// no-break space, thin space) or by the language's own group separator; a comma and a point
// are both decimal marks, except that in a language grouping with commas ("1,250,000") a comma
// is a decimal mark only where it cannot be grouping ("2,5"). Digits are ASCII digits; there is
// no exponent, NaN or infinity. Every number field of the interface reads through here.
class TypedNumber
{
public:
    // whenEmpty: what a blank field means, where it means something; without it a blank field
    // is refused as empty.
    static TypedNumber read(const QString &text, const AppLocalizations &l10n, NumberBound bound,
                            std::optional<double> whenEmpty = std::nullopt);

    const std::optional<double> &value() const { return m_value; }
    const std::optional<NumberRefusal> &refusal() const { return m_refusal; }
    // The refusal in words in the language the number was read in; empty when it was taken.
    const QString &refusalText() const { return m_refusalText; }

private:
    TypedNumber(std::optional<double> value, std::optional<NumberRefusal> refusal,
                QString refusalText);

    std::optional<double> m_value;
    std::optional<NumberRefusal> m_refusal;
    QString m_refusalText;
};

} // namespace tavrik
