#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// The proposal's numbers as typed: an empty text is the default (quantity 1, unit price 0);
// any other text must be a finite decimal number with a point ("1,5" and "150 000" are refused
// rather than read as something else), a quantity above 0 and a price of 0 or more. None when
// refused.
std::optional<double> readQuantity(const QString &text);
std::optional<double> readUnitPrice(const QString &text);

} // namespace tavrik
