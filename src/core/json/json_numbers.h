#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrik {

// The whole number a JSON number stands for, when it is one that fits in 64 bits: an integer
// as given (every digit kept), or a real without fraction inside the range of qint64. None
// for anything else, so a number a server or a store sends beyond that range (1e19) reads as
// absent; converting it would be undefined behaviour.
std::optional<qint64> jsonInteger(const QJsonValue &value);

// The same for a real already read.
std::optional<qint64> wholeNumberOf(double number);

} // namespace tavrik
