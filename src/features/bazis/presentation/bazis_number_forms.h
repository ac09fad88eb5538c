#pragma once

#include <QString>

#include <optional>

namespace tavrik::bazis {

// A quantity as the preview writes it in every language: a whole number without a point (2),
// any other number in its shortest form with a point (2.5).
QString quantityText(double value);

// "{length} × {width} × {thickness} мм": each rounded to a whole number, halves away from zero,
// without grouping; "—" for a missing one.
QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness);

} // namespace tavrik::bazis
