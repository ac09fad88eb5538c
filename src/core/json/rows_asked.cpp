#include "core/json/rows_asked.h"

#include "core/json/row_list.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrik {

namespace {

// `value` with the list at `path` (from `depth` on) cut to the rows asked; `held` its count.
QJsonValue cutAt(const QJsonValue &value, const QStringList &path, qsizetype depth,
                 const RowsAsked &asked, std::optional<qsizetype> &held)
{
    if (depth == path.size()) {
        if (!value.isArray())
            return value;
        QJsonArray kept;
        qsizetype rows = 0;
        for (const QJsonValue element : value.toArray()) {
            if (!asked.counts(element)) {
                if (rows < asked.wanted)
                    kept.append(element);
                continue;
            }
            if (++rows <= asked.wanted)
                kept.append(element);
        }
        held = rows;
        return kept;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    const auto member = object.find(path[depth]);
    if (member == object.end())
        return value;
    *member = cutAt(*member, path, depth + 1, asked, held);
    return object;
}

} // namespace

RowsAsked::Cut RowsAsked::cut(const QJsonValue &reply) const
{
    Cut cut{reply, Held(places.size())};
    for (qsizetype place = 0; place < places.size(); ++place)
        cut.value = cutAt(cut.value, places[place], 0, *this, cut.held[place]);
    return cut;
}

void RowsAsked::reportBeyond(const Held &held, const char *list) const
{
    for (const std::optional<qsizetype> &rows : held) {
        if (rows && *rows > wanted)
            reportRowsBeyondAsked(list, *rows, wanted);
    }
}

} // namespace tavrik
