#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The readers below are strict: a present value of the wrong JSON type (a count sent as text,
// a list where an object belongs) fails the read with JsonTypeError; null takes the default.

// One part of the last prompt and the tokens it took.
struct TokenBreakdownItem
{
    QString id;
    QString label;
    qint64 tokens = 0;

    static TokenBreakdownItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The server's label when it sent one, else the name of a known part (by its id in any
    // letter case), the id itself, or "Other" when there is no id.
    QString displayLabel(const AppLocalizations &l10n) const;

    friend bool operator==(const TokenBreakdownItem &, const TokenBreakdownItem &) = default;
};

// The last prompt sent to an AI provider, by part.
struct LastPromptBreakdown
{
    // The server's total, else the sum of the items; none when that sum leaves the range.
    std::optional<qint64> totalTokens = 0;
    QList<TokenBreakdownItem> items;
    std::optional<QDateTime> timestamp;

    static LastPromptBreakdown fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The id of the one item with the most tokens, when that count is above 0 and no other
    // item has it.
    std::optional<QString> heaviestItemId() const;

    friend bool operator==(const LastPromptBreakdown &, const LastPromptBreakdown &) = default;
};

// The assistant's turns of the past week.
struct WeeklyUsageSummary
{
    qint64 totalTurns = 0;
    qint64 primaryModelTurns = 0;
    qint64 reserveTurns = 0;
    double avgDurationSeconds = 0.0;

    static WeeklyUsageSummary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    int primaryRatePercent() const;
    int reserveRatePercent() const;

    friend bool operator==(const WeeklyUsageSummary &, const WeeklyUsageSummary &) = default;
};

// What the server reports about the assistant's prompts and usage.
struct PromptBreakdownReport
{
    std::optional<LastPromptBreakdown> lastPrompt;
    std::optional<WeeklyUsageSummary> weeklySummary;

    static PromptBreakdownReport fromJson(const QJsonObject &json);
    // Nothing to show: no prompt parts and no turns this week.
    bool isEmpty() const;

    friend bool operator==(const PromptBreakdownReport &, const PromptBreakdownReport &) = default;
};

} // namespace tavrik
