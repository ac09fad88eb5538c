#include "core/api/module_methods.h"

#include "core/json/strict_json.h"

namespace tavrik {

ModuleMethods::ModuleMethods(FrappeClient client, QString module)
    : m_client(std::move(client))
    , m_module(std::move(module))
{
}

QCoro::Task<QJsonObject> ModuleMethods::call(QString method, std::optional<MethodParams> params,
                                             bool post) const
{
    // The client is kept in this frame: the caller may be a temporary.
    const FrappeClient client = m_client;
    auto request = client.callMethod(m_module + method, std::move(params), post);
    const QJsonObject reply = co_await std::move(request);
    co_return reply;
}

QJsonObject ModuleMethods::messageOf(const QJsonObject &reply)
{
    return strictObject(reply, QStringLiteral("message")).value_or(QJsonObject());
}

} // namespace tavrik
