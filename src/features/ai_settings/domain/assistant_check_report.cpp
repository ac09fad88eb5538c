/*
 * Reads a quality check run from JSON whose members may come under several names, and derives the
 * changed copies shown while a run is going or was given up. For each value the names are tried in
 * a fixed order, and what cannot be read is left at its default. The report reads its scenarios
 * and time first, because its status may be inferred from them.
 */
#include "features/ai_settings/domain/assistant_check_report.h"

#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include <QJsonArray>

#include <initializer_list>

namespace tavrik {

namespace {

// The first member that is present and not null.
QJsonValue firstValue(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority.
    for (const char *key : keys) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    // A default QJsonValue is null, so the isArray and isString checks of the callers reject it.
    return {};
}

// The first value present decides, even if it has no text form: when "id" holds an unusable value,
// "key" is not tried.
std::optional<QString> firstPresentText(const QJsonObject &json,
                                        std::initializer_list<const char *> keys)
{
    return jsonTextForm(firstValue(json, keys));
}

} // namespace

CheckScenario CheckScenario::fromJson(const QJsonObject &json)
{
    CheckScenario scenario;
    scenario.id = firstPresentText(json, {"id", "key"}).value_or(QString());
    scenario.name = firstPresentText(json, {"name", "title"}).value_or(QString());
    // Any one of the three signs is enough, so a false `passed` does not outweigh a `status` of
    // "passed". The comparison includes the JSON type and letter case: the number 1, the text
    // "true" and "Passed" do not count.
    scenario.passed = json.value(QLatin1String("passed")) == QJsonValue(true) ||
                      json.value(QLatin1String("success")) == QJsonValue(true) ||
                      json.value(QLatin1String("status")) == QJsonValue(QStringLiteral("passed"));
    const QJsonValue seconds = firstValue(json, {"duration_seconds", "duration"});
    const QJsonValue milliseconds = json.value(QLatin1String("duration_ms"));
    // A readable value in seconds wins. Milliseconds are used only without one, so a lone
    // duration_ms of 1500 becomes 1.5; with neither, the duration stays unset.
    if (const std::optional<double> inSeconds = looseNumber(seconds))
        scenario.duration = *inSeconds;
    else if (const std::optional<double> inMilliseconds = looseNumber(milliseconds))
        scenario.duration = *inMilliseconds / 1000.0;
    scenario.failure = firstPresentText(json, {"failure_reason", "reason", "error"});
    return scenario;
}

AssistantCheckReport AssistantCheckReport::fromJson(const QJsonObject &json)
{
    AssistantCheckReport report;
    const QJsonValue scenarios = firstValue(json, {"scenarios", "tests", "items"});
    if (scenarios.isArray())
        for (const QJsonValue &element : scenarios.toArray())
            if (element.isObject())
                report.scenarios.append(CheckScenario::fromJson(element.toObject()));
    // A time sent as a number is ignored, and so is a text that does not parse; lastRunAt then
    // stays unset.
    const QJsonValue time = firstValue(json, {"last_run_at", "timestamp", "finished_at"});
    if (time.isString())
        if (const std::optional<LooseDate> date = parseLooseDate(time.toString()))
            report.lastRunAt = date->at.toLocalTime();
    report.failure = firstPresentText(json, {"failure_reason", "reason", "error"});
    const QString status =
        jsonTextForm(json.value(QLatin1String("status"))).value_or(QString()).toLower();
    // This must follow the reading of scenarios and time, which hasRun() looks at. A missing or
    // unknown status counts as completed when there are results or a time, and stays notRun
    // otherwise.
    if (status == QLatin1String("running"))
        report.status = AssistantCheckStatus::running;
    else if (status == QLatin1String("failed"))
        report.status = AssistantCheckStatus::failed;
    else if (status == QLatin1String("completed") || report.hasRun())
        report.status = AssistantCheckStatus::completed;
    return report;
}

qsizetype AssistantCheckReport::passedCount() const
{
    qsizetype passed = 0;
    for (const CheckScenario &scenario : scenarios)
        passed += scenario.passed ? 1 : 0;
    return passed;
}

AssistantCheckReport AssistantCheckReport::asRunning() const
{
    // Starting from a fresh report clears failure and timedOut; a timedOut carried over would make
    // isRunning() false.
    AssistantCheckReport running;
    running.status = AssistantCheckStatus::running;
    running.lastRunAt = lastRunAt;
    running.scenarios = scenarios;
    return running;
}

AssistantCheckReport AssistantCheckReport::asTimedOut() const
{
    // The status is left as it was. The flag alone makes isRunning() false for a run the server
    // may still report as running.
    AssistantCheckReport timed = *this;
    timed.timedOut = true;
    return timed;
}

} // namespace tavrik
