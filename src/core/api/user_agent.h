#pragma once

#include <QByteArray>

namespace tavrik {

// How every request names the application to the server: "TAVRIK Zivi/<version> (<platform>)".
QByteArray userAgent();

} // namespace tavrik
