#include "features/assistant/presentation/call_description.h"

#include "core/json/loose_json.h"

#include <QJsonArray>

namespace tavrik {

QString callValueText(const QJsonValue &value)
{
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue &element : value.toArray())
            parts.append(callValueText(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList parts;
        for (auto it = object.begin(); it != object.end(); ++it)
            parts.append(it.key() + QStringLiteral(": ") + callValueText(it.value()));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    if (value.isUndefined())
        return QStringLiteral("null");
    // Text unchanged; numbers, true/false and null as JSON writes them.
    return textForm(value);
}

QList<CallLine> describeArgument(const QString &key, const QJsonValue &value)
{
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.isEmpty())
        return {{key + QStringLiteral(": ") + callValueText(value), false}};
    QList<CallLine> lines{{key + u':', false}};
    for (const QJsonValue &element : list) {
        if (!element.isObject()) {
            lines.append({callValueText(element), true});
            continue;
        }
        const QJsonObject object = element.toObject();
        QStringList shown;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isNull() || it.value().isUndefined())
                continue;
            const QString text = callValueText(it.value());
            if (!text.isEmpty())
                shown.append(text);
        }
        lines.append({shown.join(QStringLiteral(" · ")), true});
    }
    return lines;
}

QList<CallLine> describeCall(const PendingToolCall &call)
{
    QList<CallLine> lines;
    for (auto it = call.arguments.begin(); it != call.arguments.end(); ++it)
        lines.append(describeArgument(it.key(), it.value()));
    return lines;
}

} // namespace tavrik
