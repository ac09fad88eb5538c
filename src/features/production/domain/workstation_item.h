#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A workstation and how many operations wait there (none when the server's count cannot be
// read). Two items are the same when their names are.
struct WorkstationItem
{
    QString name;
    std::optional<qint64> waiting = 0;

    // A present name that is not text fails the read with JsonTypeError.
    static WorkstationItem fromJson(const QJsonObject &row);

    friend bool operator==(const WorkstationItem &a, const WorkstationItem &b)
    {
        return a.name == b.name;
    }
};

inline size_t qHash(const WorkstationItem &item, size_t seed = 0)
{
    return qHash(item.name, seed);
}

} // namespace tavrik
