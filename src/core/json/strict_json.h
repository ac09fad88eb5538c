#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A text a strict reader requires: empty when absent or null; a present
// value of another type fails the whole read with JsonTypeError.
QString strictText(const QJsonObject &row, const QString &key);

// The same rule for the other types: none when absent or null, the value when it has the type,
// JsonTypeError otherwise.
std::optional<QString> strictTextOrNone(const QJsonObject &row, const QString &key);
std::optional<bool> strictBool(const QJsonObject &row, const QString &key);
std::optional<double> strictNumber(const QJsonObject &row, const QString &key);
std::optional<QJsonObject> strictObject(const QJsonObject &row, const QString &key);
std::optional<QJsonArray> strictArray(const QJsonObject &row, const QString &key);
// A figure, sent as a number or as a text writing one ("7.0"), is read by jsonFigure: a text
// that writes none fails the read. Truncated toward zero (2.7 is 2); a figure beyond the 64-bit
// range fails too.
std::optional<qint64> strictTruncatedInteger(const QJsonObject &row, const QString &key);

} // namespace tavrik
