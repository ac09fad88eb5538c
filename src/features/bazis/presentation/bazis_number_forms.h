#pragma once

#include <QString>

#include <optional>

namespace tavrik::bazis {

// A quantity as the preview writes it in every language: a whole number without a point (2),
// any other number in its shortest form with a point (2.5); "—" beyond the range of figures.
QString quantityText(double value);

// "{length} × {width} × {thickness} мм": each rounded to a whole number, halves away from zero,
// without grouping; "—" for a missing one or one beyond the range of figures.
QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness);

} // namespace tavrik::bazis
