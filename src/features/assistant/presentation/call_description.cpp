/*
 * Turns the arguments of a proposed tool call into lines of text for confirmation. describeCall
 * goes through the arguments in order, describeArgument decides between one line and a list
 * layout, and callValueText prints values, calling itself for nested lists and objects.
 */
#include "features/assistant/presentation/call_description.h"

#include "core/json/loose_json.h"

namespace tavrik {

QString callValueText(const OrderedJsonValue &value)
{
    if (value.isArray()) {
        QStringList parts;
        for (const OrderedJsonValue &element : value.elements())
            parts.append(callValueText(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (value.isObject()) {
        QStringList parts;
        for (const auto &[key, member] : value.members())
            parts.append(key + QStringLiteral(": ") + callValueText(member));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    if (value.isUndefined())
        return QStringLiteral("null");
    // Text unchanged; numbers, true/false and null as JSON writes them.
    return textForm(value.value());
}

QList<CallLine> describeArgument(const QString &key, const OrderedJsonValue &value)
{
    const QList<OrderedJsonValue> &list = value.elements();
    // An empty list takes the one-line form too and prints as "key: []".
    if (!value.isArray() || list.isEmpty())
        return {{key + QStringLiteral(": ") + callValueText(value), false}};
    QList<CallLine> lines{{key + u':', false}};
    for (const OrderedJsonValue &element : list) {
        if (!element.isObject()) {
            lines.append({callValueText(element), true});
            continue;
        }
        // Member names are dropped at this level: "items" holding {name: "Milk", note: null, shop:
        // "Corner"} gives "items:" and the indented "Milk · Corner". An object nested deeper goes
        // through callValueText, which keeps names and nulls.
        QStringList shown;
        for (const auto &[name, member] : element.members()) {
            if (member.isNull() || member.isUndefined())
                continue;
            const QString text = callValueText(member);
            if (!text.isEmpty())
                shown.append(text);
        }
        // An object with nothing to show still adds its line, left empty, so the line count
        // matches the elements.
        lines.append({shown.join(QStringLiteral(" · ")), true});
    }
    return lines;
}

QList<CallLine> describeCall(const PendingToolCall &call)
{
    QList<CallLine> lines;
    for (const auto &[key, value] : call.arguments.members())
        lines.append(describeArgument(key, value));
    return lines;
}

} // namespace tavrik
