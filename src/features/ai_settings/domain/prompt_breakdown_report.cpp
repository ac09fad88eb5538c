/*
 * Reads the usage report, made of the last prompt by part and the week's turns, writes its parts
 * back to JSON, and answers what a view needs to know about them. Reading goes from the report
 * down to the prompt, its items and the weekly summary, and a JsonTypeError thrown at a lower
 * level ends the whole read. Counts pass through strictCount, while the timestamp is read
 * leniently. Labels, the heaviest item, the percentages and the emptiness check are computed from
 * the stored values on each call.
 */
#include "features/ai_settings/domain/prompt_breakdown_report.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"
#include "features/ai_settings/domain/token_count.h"
#include "l10n/app_localizations.h"
#include "l10n/whole_figure.h"

#include <QJsonArray>

#include <initializer_list>
#include <string>

namespace tavrik {

namespace {

// An object member that may be missing or null; anything else but an object fails.
std::optional<QJsonObject> optionalObject(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw JsonTypeError(std::string(key) + " is not an object");
    return value.toObject();
}

} // namespace

TokenBreakdownItem TokenBreakdownItem::fromJson(const QJsonObject &json)
{
    TokenBreakdownItem item;
    item.id = firstJsonText(json, {"id", "key", "name"});
    item.label = firstJsonText(json, {"label", "title"});
    // A missing count is 0 and a fraction is cut, but a count sent as text throws and fails the
    // whole report.
    item.tokens = strictCount(json.value(QLatin1String("tokens")), "tokens");
    return item;
}

QJsonObject TokenBreakdownItem::toJson() const
{
    // The count goes out as a double, which holds every whole number exactly up to 2^53.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("tokens"), static_cast<double>(tokens)}};
}

QString TokenBreakdownItem::displayLabel(const AppLocalizations &l10n) const
{
    if (!label.isEmpty())
        return label;
    // The lower-case copy serves only the comparison. "Tools" finds the known part, while an
    // unknown id such as "Foo_Bar" is returned below in its own letters.
    const QString key = id.toLower();
    if (key == QLatin1String("instruction") || key == QLatin1String("system_instruction"))
        return l10n.aiUsagePartInstruction();
    if (key == QLatin1String("tools") || key == QLatin1String("tool_schemas"))
        return l10n.aiUsagePartTools();
    if (key == QLatin1String("company_memory"))
        return l10n.aiUsagePartCompanyMemory();
    if (key == QLatin1String("user_memory"))
        return l10n.aiUsagePartUserMemory();
    if (key == QLatin1String("conversation") || key == QLatin1String("history"))
        return l10n.aiUsagePartConversation();
    if (key == QLatin1String("order_data") || key == QLatin1String("entity_context"))
        return l10n.aiUsagePartOrderData();
    return id.isEmpty() ? l10n.aiUsagePartOther() : id;
}

LastPromptBreakdown LastPromptBreakdown::fromJson(const QJsonObject &json)
{
    LastPromptBreakdown prompt;
    const QJsonValue items = json.value(QLatin1String("items"));
    if (!items.isUndefined() && !items.isNull()) {
        // The list itself must have the right type, but an element in it that is not an object is
        // skipped without failing the read.
        if (!items.isArray())
            throw JsonTypeError("items is not a list");
        for (const QJsonValue &element : items.toArray())
            if (element.isObject())
                prompt.items.append(TokenBreakdownItem::fromJson(element.toObject()));
    }
    const QJsonValue total = json.value(QLatin1String("total_tokens"));
    // The sum starts from the field's initial 0, so items of 1200 and 300 tokens give 1500, and no
    // items give 0. Once figureSum yields nothing, the check in the loop skips the remaining items
    // and the total stays unset. A total sent by the server is taken as it is, without comparing
    // it to the items.
    if (total.isUndefined() || total.isNull()) {
        for (const TokenBreakdownItem &item : std::as_const(prompt.items))
            if (prompt.totalTokens)
                prompt.totalTokens = figureSum(*prompt.totalTokens, item.tokens);
    } else {
        prompt.totalTokens = strictCount(total, "total_tokens");
    }
    // Unlike the counts, an unreadable timestamp does not fail the read; it only stays unset.
    if (const std::optional<QString> text = jsonTextForm(json.value(QLatin1String("timestamp"))))
        if (const std::optional<LooseDate> date = parseLooseDate(*text))
            prompt.timestamp = date->at;
    return prompt;
}

QJsonObject LastPromptBreakdown::toJson() const
{
    QJsonArray list;
    for (const TokenBreakdownItem &item : items)
        list.append(item.toJson());
    // A total beyond the range is written as null: it reads back as the same overflowing sum.
    QJsonObject json{{QStringLiteral("total_tokens"),
                      totalTokens ? QJsonValue(static_cast<double>(*totalTokens)) : QJsonValue()},
                     {QStringLiteral("items"), list}};
    // An unset timestamp is left out rather than written as null; both read back as unset.
    if (timestamp)
        json.insert(QStringLiteral("timestamp"), timestamp->toString(Qt::ISODateWithMs));
    return json;
}

std::optional<QString> LastPromptBreakdown::heaviestItemId() const
{
    // One pass keeps the largest item so far and whether another one equals it. A larger item
    // clears the mark: counts of 5, 5, 9 give the third item, while 9, 5, 9 give none because the
    // top is shared.
    const TokenBreakdownItem *top = nullptr;
    bool shared = false;
    for (const TokenBreakdownItem &item : items) {
        if (!top || item.tokens > top->tokens) {
            top = &item;
            shared = false;
        } else if (item.tokens == top->tokens) {
            shared = true;
        }
    }
    // Covers an empty list, a tie at the top, and a list in which no item has a positive count.
    if (!top || shared || top->tokens <= 0)
        return std::nullopt;
    return top->id;
}

WeeklyUsageSummary WeeklyUsageSummary::fromJson(const QJsonObject &json)
{
    WeeklyUsageSummary summary;
    summary.totalTurns = strictCount(json.value(QLatin1String("total_turns")), "total_turns");
    summary.primaryModelTurns =
        strictCount(json.value(QLatin1String("primary_model_turns")), "primary_model_turns");
    summary.reserveTurns = strictCount(json.value(QLatin1String("reserve_turns")), "reserve_turns");
    const QJsonValue average = json.value(QLatin1String("avg_duration_seconds"));
    if (!average.isUndefined() && !average.isNull()) {
        // The average keeps its fraction, unlike the turn counts above, which strictCount cuts to
        // whole numbers.
        const std::optional<double> seconds = looseNumber(average);
        if (!seconds)
            throw JsonTypeError("avg_duration_seconds is not a number");
        summary.avgDurationSeconds = *seconds;
    }
    return summary;
}

QJsonObject WeeklyUsageSummary::toJson() const
{
    return {{QStringLiteral("total_turns"), static_cast<double>(totalTurns)},
            {QStringLiteral("primary_model_turns"), static_cast<double>(primaryModelTurns)},
            {QStringLiteral("reserve_turns"), static_cast<double>(reserveTurns)},
            {QStringLiteral("avg_duration_seconds"), avgDurationSeconds}};
}

// Each rate is rounded on its own, so the two need not add up to 100: 7 primary and 1 reserve of 8
// turns give 88 and 13. With no turns both are 0.
int WeeklyUsageSummary::primaryRatePercent() const
{
    return ratePercent(primaryModelTurns, totalTurns);
}

int WeeklyUsageSummary::reserveRatePercent() const
{
    return ratePercent(reserveTurns, totalTurns);
}

PromptBreakdownReport PromptBreakdownReport::fromJson(const QJsonObject &json)
{
    // A section that is missing or null stays unset, whereas an empty object gives a section
    // filled with defaults. isEmpty() treats both alike.
    PromptBreakdownReport report;
    if (const std::optional<QJsonObject> prompt = optionalObject(json, "last_prompt"))
        report.lastPrompt = LastPromptBreakdown::fromJson(*prompt);
    if (const std::optional<QJsonObject> summary = optionalObject(json, "weekly_summary"))
        report.weeklySummary = WeeklyUsageSummary::fromJson(*summary);
    return report;
}

bool PromptBreakdownReport::isEmpty() const
{
    // Only the items count here: a prompt with a total but no parts is still nothing to show.
    const bool noItems = !lastPrompt || lastPrompt->items.isEmpty();
    const bool noTurns = !weeklySummary || weeklySummary->totalTurns <= 0;
    return noItems && noTurns;
}

} // namespace tavrik
