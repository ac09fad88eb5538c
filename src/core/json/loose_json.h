#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>

namespace tavrik {

// The readers of loose server values that record readers share. A value of another kind than
// the rule takes is no value, never a failure: a record reads with what it has.

// A text, trimmed, when something is left; anything else (numbers included) is no text.
std::optional<QString> looseText(const QJsonValue &value);

// A figure as jsonFigure reads it: a JSON number, or a text holding a decimal number (optional
// sign, digits with an optional fraction, an optional exponent, blanks around it allowed).
// "nan", "inf", hexadecimal, a decimal comma and a number too large for a double are no number.
std::optional<double> looseNumber(const QJsonValue &value);

// The same grammar for a text alone (a typed quantity, a value turned into text).
std::optional<double> parseDecimal(const QString &text);

// A whole figure: a number without fraction inside the 64-bit range, sent as a number or as a
// text ("42", "3.0" and 3.0 are 42, 3 and 3). 3.5 and "3.5" are no whole number.
std::optional<qint64> looseWholeNumber(const QJsonValue &value);

// A record's identifier converted to text: a text as it stands (not trimmed), a number in its
// shortest decimal form (42, not 42.0); anything else, or nothing, is the empty text.
QString looseIdentifier(const QJsonValue &value);

// A count as the production queries send it: a figure (number or text) truncated toward zero
// (2.9 and "2.9" are 2), a whole one kept as it is. A figure outside the 64-bit range is none.
std::optional<qint64> looseTruncatedInteger(const QJsonValue &value);

// The text form of any value, for identifiers that must never be refused: a text as it is, a
// number in its shortest form ("12", "2.5"), true or false, "null" for null or a missing value,
// and the compact JSON text of a list or an object.
QString textForm(const QJsonValue &value);

// The text form of a value that can stand in a text field: a text as it is, a number in its
// shortest form ("12", "2.5"), true or false. None for null, a missing value, a list or an
// object: a list is no text, and is never shown or sent back as its JSON.
std::optional<QString> scalarTextForm(const QJsonValue &value);

// A flag as the framework stores it: a whole number other than 0, true, or the text "1".
// Anything else ("true" and 2.5 included) is false.
bool looseFlag(const QJsonValue &value);

// A text field of a catalogue row: the text form of a text, number or flag (scalarTextForm),
// trimmed; none for a missing or null value, a list or an object.
std::optional<QString> trimmedTextForm(const QJsonValue &value);

// The same, none also when nothing is left once trimmed.
std::optional<QString> filledTextForm(const QJsonValue &value);

// A catalogue row's active mark: true, a number other than 0, or the text "true" (any case) or
// "1"; false for any other flag, number or text. A missing value or another kind reads as active.
bool activeMark(const QJsonValue &value);

// Readers of the update answers, whose values do not always come in the type expected.

// The value as text: a text as it is, a whole number without fraction (a huge one in exponent
// form), true/false; none for an absent or null value, a list or an object.
std::optional<QString> jsonTextForm(const QJsonValue &value);

// A whole figure (looseWholeNumber) that fits an int; none otherwise.
std::optional<int> jsonWholeNumber(const QJsonValue &value);

// The text form (jsonTextForm) of the first of the keys whose value has one; empty when none has.
QString firstJsonText(const QJsonObject &json, std::initializer_list<const char *> keys);

} // namespace tavrik
