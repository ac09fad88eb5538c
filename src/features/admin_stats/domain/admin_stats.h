#pragma once

#include <QJsonObject>
#include <QtGlobal>

namespace tavrik {

// The capture counts of a period as the server reports them: the period's days and how many
// customer requests were caught, handed over to a person, converted to orders, dismissed and
// left stale.
struct AdminStats
{
    static constexpr qint64 defaultDays = 30;

    qint64 days = defaultDays;
    qint64 caught = 0;
    qint64 handedOver = 0;
    qint64 converted = 0;
    qint64 dismissed = 0;
    qint64 stale = 0;

    // Nothing was caught in the period.
    bool isEmpty() const { return caught == 0; }

    // From the reply's `message` when it is a map, else its `data` when that is one, else the
    // reply itself. Each count is a whole number, a real cut toward zero or a text holding a
    // whole number; anything else takes the default. Never fails.
    static AdminStats fromJson(const QJsonObject &reply);

    friend bool operator==(const AdminStats &, const AdminStats &) = default;
};

} // namespace tavrik
