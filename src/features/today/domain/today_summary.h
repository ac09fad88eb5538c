#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

namespace tavrik {

// What the company has to act on today, as the server counts it. Every figure is 0 unless the
// server sent it.
struct TodaySummary
{
    qint64 overdue = 0;
    qint64 dueToday = 0;
    qint64 dueThisWeek = 0;
    double unpaid = 0;
    qint64 materialDeficit = 0;
    qint64 installations = 0;
    qint64 pendingApprovals = 0;

    // Each figure from the first of its keys that holds a value (absent and null pass on): a
    // count as a whole number, another number truncated toward zero, or a text of a whole number
    // (any other text, "3.5" included, counts 0); the unpaid amount as any number or a text of
    // one. Anything but an object is the empty summary.
    static TodaySummary fromJson(const QJsonValue &value);

    // Nothing to act on in the figures alone: every count 0 and nothing unpaid.
    bool isAllClear() const;

    // For diagnostics: "TodaySummary(overdue: 2, dueToday: 0, …)".
    QString toString() const;

    friend bool operator==(const TodaySummary &, const TodaySummary &) = default;
};

size_t qHash(const TodaySummary &summary, size_t seed = 0);

} // namespace tavrik
