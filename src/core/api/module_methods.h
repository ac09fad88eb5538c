#pragma once

#include "core/api/frappe_client.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// The whitelisted methods of one server module, called by their short names: the session's
// client and the module's dotted path.
class ModuleMethods
{
public:
    ModuleMethods(FrappeClient client, QString module);

    // Calls the module's method, with the parameters as the query (GET) or the body (POST).
    QCoro::Task<QJsonObject> call(QString method, std::optional<MethodParams> params,
                                  bool post) const;

    // The message of a reply, an empty object when it is absent or null; JsonTypeError when it
    // is present and not an object.
    static QJsonObject messageOf(const QJsonObject &reply);

    friend bool operator==(const ModuleMethods &, const ModuleMethods &) = default;

private:
    FrappeClient m_client;
    QString m_module;
};

} // namespace tavrik
