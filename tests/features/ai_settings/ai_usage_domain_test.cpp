/*
 * Checks how replies about token use and assistant check runs become typed reports, and how their
 * figures are written for display. Table rows and larger literals pass as JSON text through
 * objectOf into a fromJson method or a repository's reply reader, and the result is compared field
 * by field. In the token breakdown, a section or figure of the wrong type throws, while null or
 * absent ones give defaults. The tests share no state, so their order does not matter.
 */
#include "core/api/json_type_error.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/domain/assistant_check_report.h"
#include "features/ai_settings/domain/prompt_breakdown_report.h"
#include "features/ai_settings/domain/token_count.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::ai_usage_domain_test {

// Text that does not parse, or whose top level is not an object, gives an empty object and no
// error. A typo in a literal would therefore quietly test the empty case.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(AiUsageFormat, GroupsDigitsInThreesWithPlainSpaces)
{
    // Grouping starts at the fourth digit, so 999 stays whole while 1000 becomes 1 000. The minus
    // sign stays outside the groups.
    const QList<QPair<qint64, QString>> cases{
        {0, "0"},          {999, "999"},           {1000, "1 000"},
        {12345, "12 345"}, {1234567, "1 234 567"}, {-1234, "-1 234"}};
    for (const auto &[count, shown] : cases)
        EXPECT_EQ(formatTokenCount(count), shown) << count;
}

TEST(AiUsageFormat, RatesRoundHalvesAwayFromZeroExactly)
{
    struct Case
    {
        qint64 part, total;
        int rate;
    };
    // 23/40 is exactly 57.5 and must give 58, yet 0.575 * 100 in doubles lands just below 57.5 and
    // would round to 57, so the halves need exact arithmetic. 1/8 is 12.5 and gives 13, its
    // negative gives -13, and a total of zero gives 0 instead of dividing.
    for (const Case &c : {Case{1, 3, 33}, Case{2, 3, 67}, Case{1, 8, 13}, Case{23, 40, 58},
                          Case{1, 200, 1}, Case{5, 0, 0}, Case{0, 7, 0}, Case{-1, 8, -13}}) {
        WeeklyUsageSummary summary;
        summary.totalTurns = c.total;
        summary.primaryModelTurns = c.part;
        EXPECT_EQ(summary.primaryRatePercent(), c.rate) << c.part << "/" << c.total;
    }
}

TEST(AiUsageReport, HeaviestIsAUniqueTopCountAboveZero)
{
    struct Case
    {
        const char *what;
        const char *items;
        std::optional<QString> heaviest;
    };
    // A tie at the top names nobody, even with a smaller item beside it. An item without tokens
    // counts as zero, and zero never wins, so the "all zero" row has no heaviest item.
    const QList<Case> cases{
        {"unique", R"([{"id":"tools","tokens":10},{"id":"history","tokens":30}])", "history"},
        {"shared", R"([{"id":"a","tokens":30},{"id":"b","tokens":30},{"id":"c","tokens":1}])",
         std::nullopt},
        {"all zero", R"([{"id":"a","tokens":0},{"id":"b"}])", std::nullopt},
        {"single", R"([{"id":"a","tokens":5}])", "a"},
        {"none", R"([])", std::nullopt}};
    for (const Case &c : cases) {
        // The joined string is a temporary that lives until the whole statement ends, so the
        // pointer from c_str() stays valid while objectOf parses it.
        const LastPromptBreakdown prompt = LastPromptBreakdown::fromJson(
            objectOf((std::string(R"({"items":)") + c.items + "}").c_str()));
        EXPECT_EQ(prompt.heaviestItemId(), c.heaviest) << c.what;
    }
}

TEST(AiUsageReport, LabelsComeFromTheServerTheTableOrTheId)
{
    const auto l10n = lookupAppLocalizations("en");
    const auto ru = lookupAppLocalizations("ru");
    struct Case
    {
        const char *json;
        QString en;
        QString ru;
    };
    // A non-empty label or title from the server wins and reads the same in both languages.
    // Otherwise the id, which may also come as key or name, is looked up regardless of case:
    // HISTORY gives Conversation. An unknown id is shown as it was sent, and an item with no id at
    // all becomes Other.
    const QList<Case> cases{{R"({"id":"HISTORY","label":""})", "Conversation", "Разговор"},
                            {R"({"key":"tool_schemas"})", "Tool schemas", "Схемы инструментов"},
                            {R"({"name":"Entity_Context"})", "Order data", "Данные заказа"},
                            {R"({"id":"company_memory"})", "Company memory", "Память компании"},
                            {R"({"id":"Weather"})", "Weather", "Weather"},
                            {R"({"id":"tools","title":"Schemas"})", "Schemas", "Schemas"},
                            {R"({})", "Other", "Прочее"}};
    for (const Case &c : cases) {
        // The item is read once and asked for its label twice, so the language is chosen at
        // display time and not stored in the item.
        const TokenBreakdownItem item = TokenBreakdownItem::fromJson(objectOf(c.json));
        EXPECT_EQ(item.displayLabel(*l10n), c.en) << c.json;
        EXPECT_EQ(item.displayLabel(*ru), c.ru) << c.json;
    }
}

TEST(AiUsageReport, ReadsStrictlyCutsTowardZeroAndSumsAMissingTotal)
{
    // The bare 7 in the list is not an object and is skipped, while the item with null tokens
    // stays and counts as zero. That leaves three items out of four entries.
    const PromptBreakdownReport report = AiSettingsRepository::breakdownFromReply(objectOf(R"(
        {"message": {"last_prompt": {"items": [{"id": "a", "tokens": 1500.9}, 7,
                                                {"id": "b", "tokens": null}, {"id": "c", "tokens": 20}],
                                     "timestamp": "2026-03-05T10:00:00Z"},
                     "weekly_summary": {"total_turns": 40, "primary_model_turns": 23,
                                        "reserve_turns": 17.9, "avg_duration_seconds": null}}})"));
    // Stops the test here when either part is absent, because the lines below dereference both.
    ASSERT_TRUE(report.lastPrompt && report.weeklySummary);
    EXPECT_EQ(report.lastPrompt->items.size(), 3);
    EXPECT_EQ(report.lastPrompt->items.at(0).tokens, 1500);
    // The reply has no total_tokens, so the total is the sum of the items: 1500 + 0 + 20.
    EXPECT_EQ(report.lastPrompt->totalTokens, 1520);
    EXPECT_TRUE(report.lastPrompt->timestamp);
    // 17.9 is cut to 17, not rounded to 18.
    EXPECT_EQ(report.weeklySummary->reserveTurns, 17);
    EXPECT_EQ(report.weeklySummary->primaryRatePercent(), 58);
    EXPECT_EQ(report.weeklySummary->avgDurationSeconds, 0.0);
    EXPECT_FALSE(report.isEmpty());
    // What the models write reads back the same.
    EXPECT_EQ(LastPromptBreakdown::fromJson(report.lastPrompt->toJson()), *report.lastPrompt);
    EXPECT_EQ(WeeklyUsageSummary::fromJson(report.weeklySummary->toJson()), *report.weeklySummary);
}

TEST(AiUsageReport, ASumOfTokensBeyondTheRangeIsShownAsADash)
{
    // Each 9e18 fits a qint64, whose largest value is about 9.22e18, but their sum of 18e18 does
    // not. The total must then be absent, not wrapped round to a wrong number.
    const PromptBreakdownReport report = AiSettingsRepository::breakdownFromReply(objectOf(R"(
        {"message": {"last_prompt": {"items": [{"id": "a", "tokens": 9e18},
                                               {"id": "b", "tokens": 9e18}]}}})"));
    ASSERT_TRUE(report.lastPrompt);
    EXPECT_EQ(report.lastPrompt->totalTokens, std::nullopt);
    // The absent total has to survive writing and reading too, so it must not come back as zero.
    EXPECT_EQ(LastPromptBreakdown::fromJson(report.lastPrompt->toJson()), *report.lastPrompt);
    EXPECT_EQ(formatSeconds(2.5, *lookupDisplayFormats("en")), "2.5");
    EXPECT_EQ(formatSeconds(2.5, *lookupDisplayFormats("ru")), "2,5");
    // A duration too large to be written sensibly becomes an em dash in place of digits.
    EXPECT_EQ(formatSeconds(1e20, *lookupDisplayFormats("ru")), "\u2014");
}

TEST(AiUsageReport, WrongTypesFailTheLoadAndOtherMessagesAreEmpty)
{
    // These fail for three reasons: a section or list of the wrong kind, text that is not wholly a
    // number ("12 tokens", or "1,5" with a comma), and a count beyond the integer range, whether
    // sent as a number or as text.
    for (const char *bad :
         {R"({"message":{"last_prompt":[]}})", R"({"message":{"weekly_summary":"x"}})",
          R"({"message":{"last_prompt":{"items":{}}}})",
          R"({"message":{"last_prompt":{"total_tokens":"twelve"}}})",
          R"({"message":{"last_prompt":{"items":[{"tokens":"12 tokens"}]}}})",
          R"({"message":{"last_prompt":{"total_tokens":1e300}}})",
          R"({"message":{"last_prompt":{"total_tokens":"1e300"}}})",
          R"({"message":{"weekly_summary":{"total_turns":"3 turns"}}})",
          R"({"message":{"weekly_summary":{"avg_duration_seconds":"1,5"}}})"})
        EXPECT_THROW(AiSettingsRepository::breakdownFromReply(objectOf(bad)), JsonTypeError) << bad;
    // Figures sent as texts read as the figures.
    const PromptBreakdownReport texts = AiSettingsRepository::breakdownFromReply(
        objectOf(R"({"message":{"last_prompt":{"total_tokens":"12","items":[{"id":"a",
                     "tokens":"7.0"}]},"weekly_summary":{"total_turns":"3",
                     "avg_duration_seconds":"1.5"}}})"));
    ASSERT_TRUE(texts.lastPrompt && texts.weeklySummary);
    EXPECT_EQ(texts.lastPrompt->totalTokens, 12);
    EXPECT_EQ(texts.lastPrompt->items.at(0).tokens, 7);
    EXPECT_EQ(texts.weeklySummary->totalTurns, 3);
    EXPECT_EQ(texts.weeklySummary->avgDurationSeconds, 1.5);
    // A message that is not an object counts as no data, unlike a wrong type inside it, which
    // throws. The last reply has five primary turns out of zero, and the zero total alone makes it
    // empty.
    for (const char *empty : {R"({"message":[]})", R"({"message":"x"})", R"({})",
                              R"({"message":{"last_prompt":null,"weekly_summary":null}})",
                              R"({"message":{"weekly_summary":{"total_turns":0,
                                  "primary_model_turns":5}}})"}) {
        const PromptBreakdownReport report =
            AiSettingsRepository::breakdownFromReply(objectOf(empty));
        EXPECT_TRUE(report.isEmpty()) << empty;
        // An empty report may still carry a summary. Its rate must then be 0, as dividing by zero
        // turns has no meaning.
        if (report.weeklySummary) {
            EXPECT_EQ(report.weeklySummary->primaryRatePercent(), 0);
        }
    }
}

TEST(AssistantCheckReading, StatusComesFromTheTextOrFromWhatTheRunHas)
{
    struct Case
    {
        const char *reply;
        AssistantCheckStatus status;
    };
    using S = AssistantCheckStatus;
    // A known status is matched regardless of case and outranks the other fields, so RUNNING with
    // scenarios stays running. For an unknown or missing status the evidence decides: a finish
    // time or a non-empty list under scenarios or tests means completed, otherwise notRun. A null
    // message falls back to data, but a message that is a list does not count as a run.
    const QList<Case> cases{
        {R"({"message":{"status":"Completed"}})", S::completed},
        {R"({"message":{"status":"RUNNING","scenarios":[{"id":"a"}]}})", S::running},
        {R"({"message":{"status":"failed"}})", S::failed},
        {R"({"message":{"finished_at":"2026-03-05 14:30:00"}})", S::completed},
        {R"({"message":{"status":"queued","tests":[{"id":"a"}]}})", S::completed},
        {R"({"message":{"status":"queued"}})", S::notRun},
        {R"({"message":null,"data":{"status":"running"}})", S::running},
        {R"({"message":{}})", S::notRun},
        {R"({"message":[{"status":"running"}]})", S::notRun},
        {R"({})", S::notRun}};
    for (const Case &c : cases)
        EXPECT_EQ(AssistantCheckRepository::reportFromReply(objectOf(c.reply)).status, c.status)
            << c.reply;
}

TEST(AssistantCheckReading, ScenariosPassDurationAndFailure)
{
    struct Case
    {
        const char *json;
        bool passed;
        std::optional<double> duration;
        std::optional<QString> failure;
    };
    // Milliseconds become seconds, 1500 giving 1.5, and a duration in seconds wins over
    // duration_ms. A null duration is passed over, so the text "9" in duration_ms gives 0.009.
    // Passing is strict: the number 1 and the text PASSED both count as not passed. For the
    // failure text reason comes before error, null is skipped, and the number 42 becomes text.
    const QList<Case> cases{
        {R"({"passed":true,"duration_ms":1500})", true, 1.5, std::nullopt},
        {R"({"success":true,"duration_seconds":2.25,"duration_ms":9})", true, 2.25, std::nullopt},
        {R"({"status":"passed","duration":null,"duration_ms":"9"})", true, 0.009, std::nullopt},
        {R"({"status":"PASSED","duration":3})", false, 3.0, std::nullopt},
        {R"({"passed":1,"reason":"late","error":"x"})", false, std::nullopt, "late"},
        {R"({"failure_reason":null,"error":42})", false, std::nullopt, "42"}};
    for (const Case &c : cases) {
        const CheckScenario scenario = CheckScenario::fromJson(objectOf(c.json));
        EXPECT_EQ(scenario.passed, c.passed) << c.json;
        EXPECT_EQ(scenario.duration, c.duration) << c.json;
        EXPECT_EQ(scenario.failure, c.failure) << c.json;
    }
    // The id may come as key and the name as title, and a numeric id is turned into text.
    const CheckScenario named = CheckScenario::fromJson(objectOf(R"({"key":7,"title":"Quote"})"));
    EXPECT_EQ(named.id, "7");
    EXPECT_EQ(named.name, "Quote");
}

TEST(AssistantCheckReading, CopiesForRunningAndTimedOut)
{
    AssistantCheckReport report = AssistantCheckReport::fromJson(objectOf(
        R"({"status":"failed","reason":"broken","scenarios":[{"id":"a","passed":true},{"id":"b"}],
            "last_run_at":"2026-03-05T10:00:00Z"})"));
    // Scenario b has no passed field, so it counts towards the total but not as passed.
    EXPECT_EQ(report.passedCount(), 1);
    EXPECT_EQ(report.totalCount(), 2);
    // Starting again keeps the old scenarios and run time so that they can stay on view, and drops
    // only the old failure.
    const AssistantCheckReport running = report.asRunning();
    EXPECT_EQ(running.status, AssistantCheckStatus::running);
    EXPECT_EQ(running.scenarios, report.scenarios);
    EXPECT_EQ(running.lastRunAt, report.lastRunAt);
    EXPECT_FALSE(running.failure);
    EXPECT_TRUE(running.isRunning());
    // Timing out leaves the status at running, yet isRunning turns false. Code that decides
    // whether a check is still going must ask isRunning and not compare the status.
    const AssistantCheckReport timed = running.asTimedOut();
    EXPECT_EQ(timed.status, AssistantCheckStatus::running);
    EXPECT_FALSE(timed.isRunning());
    // The text ends in Z, so it is UTC and has to be converted. Only the kind of time is checked,
    // which keeps the test independent of the machine's zone.
    EXPECT_EQ(report.lastRunAt->timeSpec(), Qt::LocalTime);
}

} // namespace tavrik::test::ai_usage_domain_test
