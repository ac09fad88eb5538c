#pragma once

#include <QDateTime>
#include <QString>

namespace tavrik {

// A clock reading as the identifiers of conversations and messages use it: the decimal number of
// microseconds since the epoch.
inline QString clockReading(const QDateTime &now)
{
    return QString::number(now.toMSecsSinceEpoch() * 1000);
}

} // namespace tavrik
