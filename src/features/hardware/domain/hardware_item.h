#pragma once

#include "features/hardware/domain/hardware_kinds.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// One piece of furniture hardware of the read-only catalogue, with the technical values of its
// kind. The reader never refuses a row.
struct HardwareItem
{
    QString id; // may be empty
    QString name;
    HardwareType hardwareType = HardwareType::other;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<HingeOverlay> overlay;
    std::optional<double> cupDiameterMm;
    std::optional<double> cupDepthMm;
    std::optional<MountingSystem> mountingSystem;
    std::optional<double> openingAngleDeg;
    std::optional<bool> softClose; // absent when the server does not say
    std::optional<double> lengthMm;
    std::optional<double> loadKg;
    std::optional<double> holeSpacingMm;
    std::optional<QString> colour;
    bool active = true;

    static HardwareItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The card's title: brand and model before the name, as far as they are known.
    QString displayTitle() const;

    // The derived texts of the card, each absent when its value is.
    std::optional<QString> formattedLength(const AppLocalizations &l10n) const;
    std::optional<QString> formattedLoad(const AppLocalizations &l10n) const;
    std::optional<QString> formattedHoleSpacing(const AppLocalizations &l10n) const;
    std::optional<QString> formattedOpeningAngle(const AppLocalizations &l10n) const;
    // Absent without a diameter, also when the depth is known.
    std::optional<QString> formattedCup(const AppLocalizations &l10n) const;
    std::optional<QString> formattedSoftClose(const AppLocalizations &l10n) const;

    friend bool operator==(const HardwareItem &, const HardwareItem &) = default;
};

} // namespace tavrik
