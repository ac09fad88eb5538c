#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A text a strict reader requires: empty when absent or null; a present
// value of another type fails the whole read with JsonTypeError.
QString strictText(const QJsonObject &row, const QString &key);

// A number a strict reader takes: none when absent or null; another type fails the read.
std::optional<double> strictOptionalNumber(const QJsonObject &row, const QString &key);

// A flag a strict reader takes: none when absent or null; another type fails the read.
std::optional<bool> strictOptionalFlag(const QJsonObject &row, const QString &key);

} // namespace tavrik
