#pragma once

#include <QJsonObject>
#include <QString>

namespace tavrik {

// Where a newly joined employee starts, from the server's acceptance reply: its
// `landing_route` when that is a path inside the application (a text beginning with one "/"),
// else the start route of its `role_name`.
QString landingRouteOf(const QJsonObject &acceptReply);

} // namespace tavrik
