#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace tavrik {

// What the rows of the read-only catalogues (hardware, materials) share when read and written.

// The identifier of a row: its "id", else its "name", each as trimmedTextForm reads it; empty
// when neither has one.
QString catalogueRowId(const QJsonObject &row);

// Writes the value under `key` only when there is one, so that a row written and read again
// has the same values absent.
template<typename T>
void insertPresent(QJsonObject &json, const char *key, const std::optional<T> &value)
{
    if (value)
        json.insert(QLatin1String(key), QJsonValue(*value));
}

} // namespace tavrik
