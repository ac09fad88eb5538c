#include "features/bazis/presentation/bazis_number_forms.h"

#include "l10n/whole_figure.h"

#include <QLocale>

namespace tavrik::bazis {

namespace {

QString wholeText(std::optional<double> value)
{
    if (!value)
        return noFigure;
    return figureText(wholeFigure(*value, FigureRounding::halfAwayFromZero));
}

} // namespace

QString quantityText(double value)
{
    const std::optional<qint64> whole = wholeFigure(value, FigureRounding::towardZero);
    if (!whole)
        return noFigure;
    if (static_cast<double>(*whole) == value)
        return QString::number(*whole);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness)
{
    return wholeText(length) + QStringLiteral(" × ") + wholeText(width) + QStringLiteral(" × ") +
           wholeText(thickness) + QStringLiteral(" мм");
}

} // namespace tavrik::bazis
