#include "core/json/text_form.h"

#include "core/json/ordered_json.h"

namespace tavrik {

QString textFormOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(jsonText(value));
}

} // namespace tavrik
