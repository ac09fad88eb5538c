#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The kinds of furniture hardware, in the catalogue's order.
enum class HardwareType { hinge, runner, handle, leg, shelfSupport, other };

// How a hinged door sits on the cabinet.
enum class HingeOverlay { full, half, inset };

// The mounting plate system of a hinge.
enum class MountingSystem { austrian, italian, german, mini };

const QList<HardwareType> &allHardwareTypes();
const QList<HingeOverlay> &allHingeOverlays();

QString wireOf(HardwareType type);
QString wireOf(HingeOverlay overlay);
QString wireOf(MountingSystem system);

// Trimmed and lower-cased; "shelf_support" and "shelfsupport" are shelf supports; nothing or
// anything unknown is `other`.
HardwareType hardwareTypeFromString(const std::optional<QString> &text);
// Trimmed and lower-cased wire strings; nothing or anything unknown is no value.
std::optional<HingeOverlay> hingeOverlayFromString(const std::optional<QString> &text);
std::optional<MountingSystem> mountingSystemFromString(const std::optional<QString> &text);

// The card chip of a kind; `other` reads "other" in every language.
QString localizedKindChip(HardwareType type, const AppLocalizations &l10n);
QString localizedLabel(HingeOverlay overlay, const AppLocalizations &l10n);
QString installationExplanation(HingeOverlay overlay, const AppLocalizations &l10n);
// The plate system with its plate size, e.g. "Austrian (45 mm)".
QString localizedLabel(MountingSystem system, const AppLocalizations &l10n);

} // namespace tavrik
