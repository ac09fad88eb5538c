#pragma once

#include "features/materials/domain/material_kind.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// A board or an edge banding of the materials catalogue. The reader never refuses a row.
struct MaterialItem
{
    QString id; // may be empty
    QString name;
    MaterialKind kind = MaterialKind::board;
    std::optional<QString> manufacturer;
    std::optional<QString> decorCode;
    std::optional<double> thicknessMm;
    std::optional<qint64> sheetWidthMm;
    std::optional<qint64> sheetHeightMm;
    std::optional<double> edgeWidthMm;
    std::optional<double> fitsThicknessMm;
    std::optional<QString> colorFamily;
    bool active = true;

    static MaterialItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The decor code before the name when there is one.
    QString displayTitle() const;
    // "White", "Wood", "Grey" (also for "gray") and "Black" in the interface language; any
    // other family as stored.
    std::optional<QString> localizedColorFamily(const AppLocalizations &l10n) const;
    std::optional<QString> formattedThickness(const AppLocalizations &l10n) const;
    // Only with both the width and the height.
    std::optional<QString> formattedSheetDimensions(const AppLocalizations &l10n) const;
    std::optional<QString> formattedFitsThickness(const AppLocalizations &l10n) const;
    std::optional<QString> formattedEdgeWidth(const AppLocalizations &l10n) const;

    friend bool operator==(const MaterialItem &, const MaterialItem &) = default;
};

} // namespace tavrik
