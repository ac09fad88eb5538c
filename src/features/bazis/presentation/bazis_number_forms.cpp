#include "features/bazis/presentation/bazis_number_forms.h"

#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

namespace tavrik::bazis {

namespace {

QString wholeText(std::optional<double> value, const DisplayFormats &formats)
{
    if (!value)
        return noFigure;
    const std::optional<qint64> whole = wholeFigure(*value, FigureRounding::halfAwayFromZero);
    return whole ? formats.measure(double(*whole)) : noFigure;
}

} // namespace

QString quantityText(double value, const DisplayFormats &formats)
{
    return formats.measure(value);
}

QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness, const DisplayFormats &formats)
{
    return wholeText(length, formats) + QStringLiteral(" × ") + wholeText(width, formats) +
           QStringLiteral(" × ") + wholeText(thickness, formats) + QStringLiteral(" мм");
}

} // namespace tavrik::bazis
