#include "features/production/data/production_reply.h"

#include "core/api/method_body.h"

namespace tavrik {

QJsonArray listIn(const QJsonObject &reply, const QString &key)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    const QJsonValue body = message.isUndefined() || message.isNull() ? QJsonValue(reply) : message;
    return body.toObject().value(key).toArray();
}

QCoro::Task<QJsonArray> listRowsIn(FrappeClient client, QString path, MethodParams params,
                                   QString key, qsizetype asked, const char *list)
{
    // Wherever listIn may find the list: in the message, or at the top of a reply without one.
    const RowsAsked rows{methodBodyPlaces({key}), asked, RowsAsked::Rows::elements};
    auto call = client.callMethodForRows(std::move(path), std::move(params), rows, list);
    const QJsonObject reply = co_await std::move(call);
    co_return listIn(reply, key);
}

} // namespace tavrik
