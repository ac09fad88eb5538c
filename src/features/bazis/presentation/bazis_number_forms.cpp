/*
 * Writes the preview's figures through DisplayFormats::measure, so quantities and sizes look
 * alike. A missing size keeps its place as noFigure: 718.5, none and 3.2 give "718,5 × — × 3,2 мм"
 * in Russian, the unit being the same in every language.
 */
#include "features/bazis/presentation/bazis_number_forms.h"

#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

namespace tavrik::bazis {

namespace {

QString sizeText(std::optional<double> value, const DisplayFormats &formats)
{
    return value ? formats.measure(*value) : noFigure;
}

} // namespace

QString quantityText(double value, const DisplayFormats &formats)
{
    return formats.measure(value);
}

QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness, const DisplayFormats &formats)
{
    return sizeText(length, formats) + QStringLiteral(" × ") + sizeText(width, formats) +
           QStringLiteral(" × ") + sizeText(thickness, formats) + QStringLiteral(" мм");
}

} // namespace tavrik::bazis
