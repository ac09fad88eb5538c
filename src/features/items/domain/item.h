#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One sellable product of the company's catalogue: its code (may be empty), name, unit of
// measure (the server's unit identifier), description and sale price in tenge (none: not set).
struct Item
{
    QString code;
    QString name;
    QString unit;
    QString description;
    std::optional<double> price;

    // Never refuses a row: each text takes the first of its keys holding a text, number or
    // flag (a list or a map is no text), the price the first key holding a non-null value; a
    // missing one reads as empty text (or no price).
    static Item fromJson(const QJsonObject &json);
    // code, name and unit always; description when not empty, price when set.
    QJsonObject toJson() const;

    friend bool operator==(const Item &, const Item &) = default;
};

size_t qHash(const Item &item, size_t seed = 0);

} // namespace tavrik
