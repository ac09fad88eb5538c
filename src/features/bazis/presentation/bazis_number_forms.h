#pragma once

#include <QString>

#include <optional>

namespace tavrik {
class DisplayFormats;
}

namespace tavrik::bazis {

// A quantity as the preview writes it: a whole number without decimals (2), any other as it
// stands (2.5), both in the interface language's decimal sign and grouping ("2,5" in Russian);
// "—" beyond the range of figures.
QString quantityText(double value, const DisplayFormats &formats);

// "{length} × {width} × {thickness} мм": each as exported, in the language's decimal sign and
// grouping ("718,5 × 560 × 3,2 мм"), never rounded: the preview is where sizes are checked; "—"
// for a missing one or one beyond the range of figures.
QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness, const DisplayFormats &formats);

} // namespace tavrik::bazis
