#pragma once

#include <QString>

#include <optional>

namespace tavrik::priceInput {

// A typed price: the trimmed text as a number that is not negative; none when it is empty,
// not a number or negative.
std::optional<double> parse(const QString &text);

// What a price field starts with: the price rounded to a whole number, or empty (also for a
// price beyond the range of figures).
QString rounded(std::optional<double> price);

} // namespace tavrik::priceInput
