#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik::bazis {

// The reading rules of the export's preview and the import's answer. None of them refuses a
// value: what cannot be read falls back.

// Absent, null, a list or a map: the empty text; a text, number or flag its text form, trimmed.
QString requiredText(const QJsonValue &value);
// Absent, null, a list or a map: none; anything else its text form, trimmed; none when empty.
std::optional<QString> optionalText(const QJsonValue &value);
// Absent, null, a list or a map: none; anything else its text form, trimmed (an empty text
// stays).
std::optional<QString> presentText(const QJsonValue &value);
// A number as it is; a text with its commas read as points; anything else none.
std::optional<double> decimal(const QJsonValue &value);
// A figure's integer part (towards zero), sent as a number or a text ("7.9" and 7.9 are 7);
// anything else 0.
qint64 count(const QJsonValue &value);
// A list's texts, numbers and flags in their text forms, trimmed, the empty ones dropped (a
// nested list or map names nothing); anything else empty.
QStringList textList(const QJsonValue &value);

// One record for each object of a list, in order; other elements are skipped.
template<typename T> QList<T> recordList(const QJsonValue &value)
{
    QList<T> records;
    for (const QJsonValue &element : value.toArray())
        if (element.isObject())
            records.append(T::fromJson(element.toObject()));
    return records;
}

// The object a reply keeps its values in: its `message` when that is an object, else its
// `data` when that is one, else the object itself.
QJsonObject unwrapped(const QJsonObject &object);

} // namespace tavrik::bazis
