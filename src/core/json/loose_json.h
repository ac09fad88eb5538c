#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// Loose readers of server replies, whose values do not always come in the type expected
// (numbers sometimes arrive as texts, texts as numbers).

// The value as text: a text as it is, a whole number without fraction (a huge one in exponent
// form), true/false, an object or a list as compact JSON; none for an absent or null value.
std::optional<QString> jsonTextForm(const QJsonValue &value);

// A whole number given as a JSON integer or as a decimal text ("7", "-3"); none otherwise.
std::optional<int> jsonWholeNumber(const QJsonValue &value);

} // namespace tavrik
