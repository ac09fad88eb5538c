/*
 * Reads a catalogue material from JSON, writes it back and words its figures for the screen.
 * Reading is tolerant: names fall back on one another and figures may arrive as numbers or texts.
 * Measures are stored as plain numbers in millimetres and formatted only on request, so the same
 * item can be shown in another language without being loaded again. A formatter returns nothing
 * when its measure is missing, which lets the caller leave that part out.
 */
#include "features/materials/domain/material_item.h"

#include "core/json/catalogue_row.h"
#include "core/json/json_numbers.h"
#include "core/json/loose_json.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <cmath>

namespace tavrik {

namespace {

// A figure (a number or a text) rounded half away from zero, a whole one kept as it is.
std::optional<qint64> wholeOf(const QJsonValue &value)
{
    const std::optional<JsonFigure> figure = jsonFigure(value);
    if (!figure)
        return std::nullopt;
    // A fraction is rounded, 2799.5 to 2800 and -0.5 to -1. A whole figure skips the double, which
    // cannot hold every integer beyond 2^53.
    return figure->whole ? figure->whole : wholeNumberOf(std::round(figure->number));
}

// A measure in the interface language's own form: "0,4" in Russian, "2 800" grouped.
QString materialMeasure(double value, const AppLocalizations &l10n)
{
    return lookupDisplayFormats(l10n.localeName())->measure(value);
}

} // namespace

MaterialItem MaterialItem::fromJson(const QJsonObject &json)
{
    MaterialItem item;
    // Read first, because the name below falls back on it.
    item.id = catalogueRowId(json);
    // The order is `name`, then `material_name`, then the id, so an item without either name still
    // has something to show.
    item.name = trimmedTextForm(json.value("name"))
                    .value_or(trimmedTextForm(json.value("material_name")).value_or(item.id));
    item.kind = materialKindFromString(trimmedTextForm(json.value("kind")));
    item.manufacturer = filledTextForm(json.value("manufacturer"));
    item.decorCode = filledTextForm(json.value("decor_code"));
    // Thicknesses and edge widths keep their fraction, as 0.4 mm is a real edge thickness; the
    // sheet's width and height are rounded to whole millimetres.
    item.thicknessMm = looseNumber(json.value("thickness_mm"));
    item.sheetWidthMm = wholeOf(json.value("sheet_width_mm"));
    item.sheetHeightMm = wholeOf(json.value("sheet_height_mm"));
    item.edgeWidthMm = looseNumber(json.value("edge_width_mm"));
    item.fitsThicknessMm = looseNumber(json.value("fits_thickness_mm"));
    item.colorFamily = filledTextForm(json.value("color_family"));
    item.active = activeMark(json.value("active"));
    return item;
}

QJsonObject MaterialItem::toJson() const
{
    // The kind is written as its wire string, the form that fromJson reads back. Id, name, kind
    // and the active mark are written for every item.
    QJsonObject json{{"id", id}, {"name", name}, {"kind", wireOf(kind)}};
    insertPresent(json, "manufacturer", manufacturer);
    insertPresent(json, "decor_code", decorCode);
    insertPresent(json, "thickness_mm", thicknessMm);
    insertPresent(json, "sheet_width_mm", sheetWidthMm);
    insertPresent(json, "sheet_height_mm", sheetHeightMm);
    insertPresent(json, "edge_width_mm", edgeWidthMm);
    insertPresent(json, "fits_thickness_mm", fitsThicknessMm);
    insertPresent(json, "color_family", colorFamily);
    json.insert("active", active);
    return json;
}

QString MaterialItem::displayTitle() const
{
    // A decor code "W10" and the name "White" give "W10 · White". An empty code is treated like
    // none, so the title does not begin with a bare separator.
    if (decorCode && !decorCode->isEmpty())
        return *decorCode + QStringLiteral(" · ") + name;
    return name;
}

std::optional<QString> MaterialItem::localizedColorFamily(const AppLocalizations &l10n) const
{
    if (!colorFamily)
        return std::nullopt;
    // Lower-cased for the comparison only: "GREY" and "gray" both give the translated grey.
    const QString key = colorFamily->toLower();
    if (key == QLatin1String("white"))
        return l10n.materialsColorWhite();
    if (key == QLatin1String("wood"))
        return l10n.materialsColorWood();
    if (key == QLatin1String("grey") || key == QLatin1String("gray"))
        return l10n.materialsColorGrey();
    if (key == QLatin1String("black"))
        return l10n.materialsColorBlack();
    // A family without a translation is shown just as the server spelled it, capitals included.
    return colorFamily;
}

std::optional<QString> MaterialItem::formattedThickness(const AppLocalizations &l10n) const
{
    if (!thicknessMm)
        return std::nullopt;
    return l10n.materialsMillimetres(materialMeasure(*thicknessMm, l10n));
}

std::optional<QString> MaterialItem::formattedSheetDimensions(const AppLocalizations &l10n) const
{
    // Both sides are needed: a sheet with only its width known shows no dimensions at all.
    if (!sheetWidthMm || !sheetHeightMm)
        return std::nullopt;
    return l10n.materialsSheetDimensions(materialMeasure(double(*sheetWidthMm), l10n),
                                         materialMeasure(double(*sheetHeightMm), l10n));
}

std::optional<QString> MaterialItem::formattedFitsThickness(const AppLocalizations &l10n) const
{
    if (!fitsThicknessMm)
        return std::nullopt;
    // The number is formatted first and then placed in the translated phrase, so the decimal sign
    // and the words follow the same language.
    return l10n.materialsFitsThickness(materialMeasure(*fitsThicknessMm, l10n));
}

std::optional<QString> MaterialItem::formattedEdgeWidth(const AppLocalizations &l10n) const
{
    if (!edgeWidthMm)
        return std::nullopt;
    return l10n.materialsEdgeWidth(materialMeasure(*edgeWidthMm, l10n));
}

} // namespace tavrik
