// The AI settings' server replies: the provider list, a connection test, the order of asking,
// the prompt breakdown with the week's usage, and the quality check's report.
//
// Input: one reply body, read as each of them.
#include "core/api/http_response.h"
#include "core/api/json_type_error.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/domain/token_count.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

// Both halves of the report are optional and are checked separately, so a reply that carries
// neither passes with nothing checked.
void checkBreakdown(const PromptBreakdownReport &report)
{
    if (report.lastPrompt) {
        for (const TokenBreakdownItem &item : report.lastPrompt->items)
            require(TokenBreakdownItem::fromJson(item.toJson()) == item,
                    "an item reads back as written");
        // The id is looked up among the items again. At least one holder is required, not exactly
        // one, so items that share an id are accepted.
        if (const std::optional<QString> id = report.lastPrompt->heaviestItemId()) {
            qsizetype holders = 0;
            for (const TokenBreakdownItem &item : report.lastPrompt->items)
                holders += item.id == *id ? 1 : 0;
            require(holders > 0, "the heaviest item is one of the items");
        }
    }
    if (report.weeklySummary) {
        const WeeklyUsageSummary &week = *report.weeklySummary;
        require(WeeklyUsageSummary::fromJson(week.toJson()) == week,
                "a summary reads back as written");
        // With totalTurns at 0 or below the rate must be exactly 0; with 5 turns this check
        // accepts any rate.
        const int primary = week.primaryRatePercent();
        require(week.totalTurns > 0 || primary == 0, "no turns give no rate");
        formatTokenCount(week.totalTurns);
        formatTokenCount(week.reserveTurns);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body = bytesOf(data, size);
    // toObject() turns an array, a scalar or null into an empty object, so the readers below still
    // run on such a body.
    const QJsonObject reply = HttpResponse{200, {}, body}.json().toObject();

    try {
        // QJsonObject sorts its keys and loses the order sent, so this reader gets the raw body
        // parsed separately, or a default value if that yields nothing.
        AiSettingsRepository::providersFromReply(
            OrderedJsonValue::fromJson(body).value_or(OrderedJsonValue()));
    } catch (const JsonTypeError &) {
    }
    try {
        AiSettingsRepository::testResultFromReply(reply);
    } catch (const JsonTypeError &) {
    }
    // No catch here, unlike its neighbours: a JsonTypeError from this reader would leave the
    // function.
    AiSettingsRepository::cascadeFromReply(reply);
    try {
        checkBreakdown(AiSettingsRepository::breakdownFromReply(reply));
    } catch (const JsonTypeError &) {
    }

    const AssistantCheckReport report = AssistantCheckRepository::reportFromReply(reply);
    require(report.passedCount() <= report.totalCount(), "no more passed than scenarios");
    require(!report.timedOut, "only the application marks a report timed out");
    // Only notRun together with results fails; notRun without results passes, as does any other
    // status.
    require(report.status != AssistantCheckStatus::notRun || !report.hasRun(),
            "a run with results is never shown as not run");
    return 0;
}
