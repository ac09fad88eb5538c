#pragma once

#include "core/api/method_params.h"

#include <QByteArray>
#include <QString>

namespace tavrik {

// Percent-encodes everything but the unreserved characters, so "+", "%", "&", "#" and "/"
// arrive as themselves (QUrlQuery would leave "+" and "%xx" alone).
QByteArray encodeUriComponent(const QString &text);

// How a parameter is written into a query: texts as they are, integral numbers in decimal,
// lists and objects as JSON text.
QString queryValueText(const QJsonValue &value);

// "name=value&…", every name and value percent-encoded.
QByteArray encodeQuery(const MethodParams &params);

} // namespace tavrik
