#pragma once

#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace tavrik {

// What a read that asked for a page of rows keeps of a reply: at each of the places where the
// reply may hold its list, a path of member names from the reply's top ({"data"},
// {"message", "orders"}), only the first rows asked for. A server ignoring the limit may send
// thousands of rows; nobody asked for those, and none of them is kept.
struct RowsAsked
{
    // Which elements count as rows: objects only, or every element.
    enum class Rows { objects, elements };

    QList<QStringList> places;
    qsizetype wanted = 0;
    Rows rows = Rows::elements;

    // The rows each place's list held, counted as `rows` says; none where no list stands (the
    // list the whole reading keeps, where a key is named twice: the last).
    using Held = std::vector<std::optional<qsizetype>>;

    struct Cut
    {
        QJsonValue value;
        Held held;
    };

    // A list cut to its first `wanted` rows: elements, or the elements up to its `wanted`-th
    // object (those between its objects included).
    bool counts(const QJsonValue &element) const
    {
        return rows == Rows::elements || element.isObject();
    }
    // The reply read whole, each list at a place cut so.
    Cut cut(const QJsonValue &reply) const;
    // Tells the log under `list`, once for each list, that it held more rows than asked.
    void reportBeyond(const Held &held, const char *list) const;
};

} // namespace tavrik
