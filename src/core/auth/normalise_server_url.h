#pragma once

#include <QString>

namespace tavrik {

// A server address as typed, made usable: trimmed, without trailing "/", and with "https://"
// in front unless it starts with "http://" or "https://". A blank text gives an empty one.
QString normaliseServerUrl(const QString &address);

} // namespace tavrik
