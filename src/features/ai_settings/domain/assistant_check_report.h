#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

enum class AssistantCheckStatus { notRun, running, completed, failed };

// One scenario of a quality check run. Read loosely: values of an unexpected kind take the
// defaults, never fail.
struct CheckScenario
{
    QString id;
    QString name;
    bool passed = false;
    std::optional<double> duration; // seconds
    std::optional<QString> failure;

    static CheckScenario fromJson(const QJsonObject &json);
    friend bool operator==(const CheckScenario &, const CheckScenario &) = default;
};

// One run of the assistant's quality check, as the server reports it (read loosely), or the
// empty report when nothing is known.
struct AssistantCheckReport
{
    AssistantCheckStatus status = AssistantCheckStatus::notRun;
    std::optional<QDateTime> lastRunAt; // local time
    QList<CheckScenario> scenarios;
    std::optional<QString> failure;
    // Set by the application when it stopped waiting; never by the server.
    bool timedOut = false;

    static AssistantCheckReport fromJson(const QJsonObject &json);

    bool hasRun() const { return !scenarios.isEmpty() || lastRunAt.has_value(); }
    qsizetype totalCount() const { return scenarios.size(); }
    qsizetype passedCount() const;
    // Running, still following the server (not given up).
    bool isRunning() const { return status == AssistantCheckStatus::running && !timedOut; }

    // The same run shown as started again: the earlier results kept, no failure.
    AssistantCheckReport asRunning() const;
    AssistantCheckReport asTimedOut() const;

    friend bool operator==(const AssistantCheckReport &, const AssistantCheckReport &) = default;
};

} // namespace tavrik
