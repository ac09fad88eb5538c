/*
 * Translates the hardware enums into wire strings, back from text, and into localised texts for
 * cards and chips. The wireOf() switches hold the spelling for both directions: the parsers run
 * over the enum values and compare wireOf() of a value with the normalised input, so a string
 * changed there also changes what is accepted. Text that matches nothing gives `other` for a kind
 * and no value for an overlay or a mounting system.
 */
#include "features/hardware/domain/hardware_kinds.h"

#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

// Absent text becomes an empty key, which equals none of the wire strings, so it takes the same
// way out as unknown text. toLower() ignores the system locale, so "HINGE" gives "hinge" on a
// Turkish system as well.
QString normalised(const std::optional<QString> &text)
{
    return text ? text->trimmed().toLower() : QString();
}

} // namespace

const QList<HardwareType> &allHardwareTypes()
{
    static const QList<HardwareType> types{HardwareType::hinge,        HardwareType::runner,
                                           HardwareType::handle,       HardwareType::leg,
                                           HardwareType::shelfSupport, HardwareType::other};
    return types;
}

const QList<HingeOverlay> &allHingeOverlays()
{
    // This is also the order of the overlay chips on the hardware screen; a value left out would
    // lose both its chip and its parsing.
    static const QList<HingeOverlay> overlays{HingeOverlay::full, HingeOverlay::half,
                                              HingeOverlay::inset};
    return overlays;
}

QString wireOf(HardwareType type)
{
    // The switches have no default label, so a compiler can warn about a new enumerator without a
    // case. Until it has one, such a value leaves the switch and gets the last return, here
    // "other".
    switch (type) {
    case HardwareType::hinge:
        return QStringLiteral("hinge");
    case HardwareType::runner:
        return QStringLiteral("runner");
    case HardwareType::handle:
        return QStringLiteral("handle");
    case HardwareType::leg:
        return QStringLiteral("leg");
    case HardwareType::shelfSupport:
        return QStringLiteral("shelf_support");
    case HardwareType::other:
        break;
    }
    return QStringLiteral("other");
}

QString wireOf(HingeOverlay overlay)
{
    switch (overlay) {
    case HingeOverlay::full:
        return QStringLiteral("full");
    case HingeOverlay::half:
        return QStringLiteral("half");
    case HingeOverlay::inset:
        break;
    }
    return QStringLiteral("inset");
}

QString wireOf(MountingSystem system)
{
    switch (system) {
    case MountingSystem::austrian:
        return QStringLiteral("austrian");
    case MountingSystem::italian:
        return QStringLiteral("italian");
    case MountingSystem::german:
        return QStringLiteral("german");
    case MountingSystem::mini:
        break;
    }
    return QStringLiteral("mini");
}

HardwareType hardwareTypeFromString(const std::optional<QString> &text)
{
    const QString key = normalised(text);
    // wireOf() gives "shelf_support", so the spelling without the underscore is matched by hand: "
    // ShelfSupport " becomes "shelfsupport" and ends here, while "shelf support" with a space
    // falls through the loop to `other`.
    if (key == QLatin1String("shelfsupport"))
        return HardwareType::shelfSupport;
    for (HardwareType type : allHardwareTypes())
        if (wireOf(type) == key)
            return type;
    return HardwareType::other;
}

std::optional<HingeOverlay> hingeOverlayFromString(const std::optional<QString> &text)
{
    const QString key = normalised(text);
    for (HingeOverlay overlay : allHingeOverlays())
        if (wireOf(overlay) == key)
            return overlay;
    return std::nullopt;
}

std::optional<MountingSystem> mountingSystemFromString(const std::optional<QString> &text)
{
    const QString key = normalised(text);
    // The values are written out here, so a new mounting system must join this list as well as
    // wireOf(), or its own wire string would be read as no value.
    for (MountingSystem system : {MountingSystem::austrian, MountingSystem::italian,
                                  MountingSystem::german, MountingSystem::mini})
        if (wireOf(system) == key)
            return system;
    return std::nullopt;
}

QString localizedKindChip(HardwareType type, const AppLocalizations &l10n)
{
    switch (type) {
    case HardwareType::hinge:
        return l10n.hardwareKindHinge();
    case HardwareType::runner:
        return l10n.hardwareKindRunner();
    case HardwareType::handle:
        return l10n.hardwareKindHandle();
    case HardwareType::leg:
        return l10n.hardwareKindLeg();
    case HardwareType::shelfSupport:
        return l10n.hardwareKindShelfSupport();
    case HardwareType::other:
        break;
    }
    return wireOf(HardwareType::other);
}

QString localizedLabel(HingeOverlay overlay, const AppLocalizations &l10n)
{
    switch (overlay) {
    case HingeOverlay::full:
        return l10n.hardwareOverlayFull();
    case HingeOverlay::half:
        return l10n.hardwareOverlayHalf();
    case HingeOverlay::inset:
        break;
    }
    return l10n.hardwareOverlayInset();
}

QString installationExplanation(HingeOverlay overlay, const AppLocalizations &l10n)
{
    switch (overlay) {
    case HingeOverlay::full:
        return l10n.hardwareOverlayFullExplanation();
    case HingeOverlay::half:
        return l10n.hardwareOverlayHalfExplanation();
    case HingeOverlay::inset:
        break;
    }
    return l10n.hardwareOverlayInsetExplanation();
}

QString localizedLabel(MountingSystem system, const AppLocalizations &l10n)
{
    switch (system) {
    case MountingSystem::austrian:
        return l10n.hardwareMountingAustrian();
    case MountingSystem::italian:
        return l10n.hardwareMountingItalian();
    case MountingSystem::german:
        return l10n.hardwareMountingGerman();
    case MountingSystem::mini:
        break;
    }
    return l10n.hardwareMountingMini();
}

} // namespace tavrik
