#pragma once

#include <QJsonObject>
#include <QString>

namespace tavrik {

// One unit of measure the server offers: the identifier stored on an item and sent to the
// server, and the text the unit picker shows.
struct UnitOption
{
    QString unit;
    QString label;

    // `unit` from `unit`; `label` from `label`, else `unit`; empty text when absent.
    static UnitOption fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const UnitOption &, const UnitOption &) = default;
};

} // namespace tavrik
