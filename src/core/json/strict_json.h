#pragma once

#include <QJsonObject>
#include <QString>

namespace tavrik {

// A text a strict reader requires: empty when absent or null; a present
// value of another type fails the whole read with JsonTypeError.
QString strictText(const QJsonObject &row, const QString &key);

} // namespace tavrik
