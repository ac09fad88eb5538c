#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// Loose readers for the update answers, which come from two sources with slightly different
// habits (numbers sometimes arrive as texts).

// The value as text: a text as it is, a whole number without fraction, true/false, an object
// or a list as compact JSON; none for an absent or null value, and for a whole number beyond
// the range of a 64-bit integer (1e19).
std::optional<QString> jsonTextForm(const QJsonValue &value);

// A whole number given as a JSON integer or as a decimal text ("7", "-3"); none otherwise.
std::optional<int> jsonWholeNumber(const QJsonValue &value);

} // namespace tavrik
