#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tavrik {

class AppLocalizations;

// One position the server offers for invitations: its wire id as sent (trimmed, letter case
// kept) and the server roles it grants. Two options are the same position when their ids are.
struct PositionOption
{
    QString id;
    QStringList roles;

    // Never fails: a missing id is empty, missing roles none.
    static PositionOption fromJson(const QJsonObject &json);

    // Whether the id names one of the application's positions (so it has their texts).
    bool isKnownPosition() const;
    // The position's name, or the raw id when it names none.
    QString localizedName(const AppLocalizations &l10n) const;
    // The position's description, or the granted roles joined with ", " when it names none.
    QString localizedDescription(const AppLocalizations &l10n) const;

    friend bool operator==(const PositionOption &a, const PositionOption &b)
    {
        return a.id == b.id;
    }
};

} // namespace tavrik
