/*
 * Converts a catalogue row between JSON and a typed item, and words its measures for display.
 * Reading goes through lenient helpers, so an optional field that is missing stays empty. Writing
 * uses the same keys and leaves empty optional fields out. The formatting methods return nothing
 * when their value is missing, so a caller can tell "unknown" from a real value.
 */
#include "features/hardware/domain/hardware_item.h"

#include "core/json/catalogue_row.h"
#include "core/json/loose_json.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

namespace {

// Accepts a boolean, a number or a word. A number other than 0 is true, and text is compared
// trimmed and in lower case, so " Yes " is true and "0" is false. Other input, such as "maybe",
// null or a missing key, is unknown and not false.
std::optional<bool> softCloseOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// A measure in the interface language's own form: "12,5" in Russian.
QString hardwareMeasure(double value, const AppLocalizations &l10n)
{
    return lookupDisplayFormats(l10n.localeName())->measure(value);
}

} // namespace

HardwareItem HardwareItem::fromJson(const QJsonObject &json)
{
    HardwareItem item;
    // Read first, because the name falls back on it.
    item.id = catalogueRowId(json);
    // The second key is consulted only when "name" is missing or null. A "name" that is there but
    // yields no text does not lead to it: the id is used instead.
    const std::optional<QString> name = json.contains("name") && !json.value("name").isNull()
                                            ? trimmedTextForm(json.value("name"))
                                            : trimmedTextForm(json.value("hardware_name"));
    item.name = name.value_or(item.id);
    item.hardwareType = hardwareTypeFromString(trimmedTextForm(json.value("hardware_type")));
    item.brand = filledTextForm(json.value("brand"));
    item.model = filledTextForm(json.value("model"));
    item.overlay = hingeOverlayFromString(trimmedTextForm(json.value("overlay")));
    item.cupDiameterMm = looseNumber(json.value("cup_diameter_mm"));
    item.cupDepthMm = looseNumber(json.value("cup_depth_mm"));
    item.mountingSystem = mountingSystemFromString(trimmedTextForm(json.value("mounting_system")));
    item.openingAngleDeg = looseNumber(json.value("opening_angle_deg"));
    item.softClose = softCloseOf(json.value("soft_close"));
    item.lengthMm = looseNumber(json.value("length_mm"));
    item.loadKg = looseNumber(json.value("load_kg"));
    item.holeSpacingMm = looseNumber(json.value("hole_spacing_mm"));
    item.colour = filledTextForm(json.value("colour"));
    item.active = activeMark(json.value("active"));
    return item;
}

QJsonObject HardwareItem::toJson() const
{
    // These three and the active mark are written for every item; the other keys depend on a value
    // being there.
    QJsonObject json{{"id", id}, {"name", name}, {"hardware_type", wireOf(hardwareType)}};
    insertPresent(json, "brand", brand);
    insertPresent(json, "model", model);
    if (overlay)
        json.insert("overlay", wireOf(*overlay));
    insertPresent(json, "cup_diameter_mm", cupDiameterMm);
    insertPresent(json, "cup_depth_mm", cupDepthMm);
    if (mountingSystem)
        json.insert("mounting_system", wireOf(*mountingSystem));
    insertPresent(json, "opening_angle_deg", openingAngleDeg);
    // Tests presence and not the value: a known false is written, and only an unknown one leaves
    // the key out.
    if (softClose)
        json.insert("soft_close", *softClose);
    insertPresent(json, "length_mm", lengthMm);
    insertPresent(json, "load_kg", loadKg);
    insertPresent(json, "hole_spacing_mm", holeSpacingMm);
    insertPresent(json, "colour", colour);
    json.insert("active", active);
    return json;
}

// Puts what is known of brand and model before the name. Brand "X", model "110" and name "Hinge"
// give "X 110 · Hinge"; without the brand it is "110 · Hinge", and with neither just the name.
QString HardwareItem::displayTitle() const
{
    static const QString separator = QStringLiteral(" · ");
    if (brand && model)
        return *brand + QLatin1Char(' ') + *model + separator + name;
    if (model)
        return *model + separator + name;
    if (brand)
        return *brand + separator + name;
    return name;
}

std::optional<QString> HardwareItem::formattedLength(const AppLocalizations &l10n) const
{
    // A length of 0 counts as present and is worded; only a missing one gives nothing.
    if (!lengthMm)
        return std::nullopt;
    return l10n.hardwareMillimetres(hardwareMeasure(*lengthMm, l10n));
}

std::optional<QString> HardwareItem::formattedLoad(const AppLocalizations &l10n) const
{
    if (!loadKg)
        return std::nullopt;
    return l10n.hardwareLoad(hardwareMeasure(*loadKg, l10n));
}

std::optional<QString> HardwareItem::formattedHoleSpacing(const AppLocalizations &l10n) const
{
    if (!holeSpacingMm)
        return std::nullopt;
    return l10n.hardwareHoleSpacing(hardwareMeasure(*holeSpacingMm, l10n));
}

std::optional<QString> HardwareItem::formattedOpeningAngle(const AppLocalizations &l10n) const
{
    if (!openingAngleDeg)
        return std::nullopt;
    // The degree sign follows the number directly and is the same in every language: 12.5 reads
    // "12,5°" in Russian.
    return hardwareMeasure(*openingAngleDeg, l10n) + QChar(0x00B0);
}

// The diameter decides: 35 with a depth of 12 words both, 35 alone words the diameter, and a depth
// without a diameter gives nothing.
std::optional<QString> HardwareItem::formattedCup(const AppLocalizations &l10n) const
{
    if (!cupDiameterMm)
        return std::nullopt;
    if (cupDepthMm)
        return l10n.hardwareCupWithDepth(hardwareMeasure(*cupDiameterMm, l10n),
                                         hardwareMeasure(*cupDepthMm, l10n));
    return l10n.hardwareCup(hardwareMeasure(*cupDiameterMm, l10n));
}

std::optional<QString> HardwareItem::formattedSoftClose(const AppLocalizations &l10n) const
{
    // Only an unknown value gives nothing; a known false has a wording of its own.
    if (!softClose)
        return std::nullopt;
    return *softClose ? l10n.hardwareSoftClose() : l10n.hardwareNoSoftClose();
}

} // namespace tavrik
