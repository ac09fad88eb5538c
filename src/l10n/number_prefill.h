#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// What a number field starts with when the user has not typed it: a figure from a record,
// shown as it stands in the interface language's form. Confirmed with its text unchanged, the
// field means that figure itself, every digit of it: the text holds the fifteen digits a person
// reads, the figure may hold more (a price of 123456789.12345679, the 10 - 9.7 still open of an
// operation), and sending the text read back would change a record nobody edited.
class NumberPrefill
{
public:
    NumberPrefill() = default;
    NumberPrefill(double figure, QString text);

    // The field's starting text; empty for a field that starts empty.
    const QString &text() const { return m_text; }
    // The figure the field holds: the prefilled one while fieldText is the text it started
    // with (blanks around it aside), otherwise typed, what fieldText reads as.
    std::optional<double> figureOf(const QString &fieldText, std::optional<double> typed) const;

private:
    std::optional<double> m_figure;
    QString m_text;
};

} // namespace tavrik
