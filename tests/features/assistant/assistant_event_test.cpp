/*
 * Checks how one JSON event of the assistant's stream becomes a typed event, which of those types
 * end a turn, and which failure each error code stands for. The tests pass literal JSON through
 * read() and compare the variant that comes back, or expect no event at all. The cases share no
 * state, so their order does not matter.
 */
#include "features/assistant/domain/assistant_event.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// Expects well-formed JSON, since the parsed value is unwrapped at once. An empty result therefore
// comes from assistantEventFromJson() turning the event down.
std::optional<AssistantEvent> read(const char *json)
{
    return assistantEventFromJson(OrderedJsonValue::fromJson(QByteArray(json)).value());
}

} // namespace

TEST(AssistantEvent, ReadsEachTypeOfTheServer)
{
    EXPECT_EQ(read(R"({"type":"delta","text":"Hel"})"), AssistantEvent(AssistantDelta{"Hel"}));
    // A delta with empty or missing text yields no event, whereas a tool event without a name and
    // a done event without text still yield one with empty fields.
    EXPECT_FALSE(read(R"({"type":"delta","text":""})"));
    EXPECT_FALSE(read(R"({"type":"delta"})"));
    EXPECT_EQ(read(R"({"type":"tool","ok":true})"), AssistantEvent(AssistantToolActivity{""}));
    EXPECT_EQ(read(R"({"type":"done"})"), AssistantEvent(AssistantDone{}));
    EXPECT_EQ(read(R"({"type":"done","text":"All"})"), AssistantEvent(AssistantDone{"All", {}}));
    EXPECT_FALSE(read(R"({"type":"status","text":"x"})"));
    EXPECT_FALSE(read(R"({"text":"x"})"));

    const auto confirmation = read(R"({"type":"needs_confirmation","text":"Create?",
        "calls":[{"id":"c1","tool":"create_task","arguments":{"title":"Call"}},{},"junk"]})");
    ASSERT_TRUE(confirmation);
    const auto &needs = std::get<AssistantNeedsConfirmation>(*confirmation);
    EXPECT_EQ(needs.turnId, QString());
    // Three entries give two calls: the empty object becomes a call with default fields, and the
    // string "junk" is skipped.
    ASSERT_EQ(needs.calls.size(), 2);
    EXPECT_EQ(needs.calls[0].tool, QStringLiteral("create_task"));
    EXPECT_EQ(needs.calls[0].arguments.member(u"title").value().toString(), QStringLiteral("Call"));
    EXPECT_EQ(needs.calls[1], (PendingToolCall{}));
    // A missing list of calls is read as an empty one and does not reject the event.
    EXPECT_TRUE(std::get<AssistantNeedsConfirmation>(*read(R"({"type":"needs_confirmation"})"))
                    .calls.isEmpty());
}

TEST(AssistantEvent, TerminalTypesEndATurn)
{
    EXPECT_TRUE(isTerminal(AssistantDone{}));
    EXPECT_TRUE(isTerminal(AssistantFailed{}));
    EXPECT_TRUE(isTerminal(AssistantNeedsConfirmation{}));
    EXPECT_FALSE(isTerminal(AssistantDelta{"x"}));
    EXPECT_FALSE(isTerminal(AssistantToolActivity{}));
}

namespace {

struct CodeCase
{
    const char *json;
    AssistantFailure expected;
};

class ErrorCodes : public ::testing::TestWithParam<CodeCase>
{
};

} // namespace

TEST_P(ErrorCodes, MapToFailures)
{
    const auto event = read(GetParam().json);
    // Checked first, because the next line reads through the optional.
    ASSERT_TRUE(event);
    EXPECT_EQ(std::get<AssistantFailed>(*event).reason, GetParam().expected) << GetParam().json;
}

// Codes may share a failure: AI_TOOL_NOT_SUPPORTED gives modelNotFound, just as AI_MODEL_NOT_FOUND
// does. Matching is by exact case, so "ai_timeout" is unknown, as is an error with no reason.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorCodes,
    ::testing::Values(
        CodeCase{R"({"type":"error","reason":"AI_NOT_CONFIGURED"})",
                 AssistantFailure::notConfigured},
        CodeCase{R"({"type":"error","reason":"PROVIDER_UNAVAILABLE"})",
                 AssistantFailure::providerUnavailable},
        CodeCase{R"({"type":"error","reason":"AUTH_ERROR"})", AssistantFailure::refused},
        CodeCase{R"({"type":"error","reason":"RATE_LIMITED"})", AssistantFailure::rateLimited},
        CodeCase{R"({"type":"error","reason":"TOOL_ERROR"})", AssistantFailure::toolError},
        CodeCase{R"({"type":"error","reason":"AI_TIMEOUT"})", AssistantFailure::timedOut},
        CodeCase{R"({"type":"error","reason":"AI_MODEL_NOT_FOUND"})",
                 AssistantFailure::modelNotFound},
        CodeCase{R"({"type":"error","reason":"AI_CONTEXT_TOO_LARGE"})",
                 AssistantFailure::contextTooLarge},
        CodeCase{R"({"type":"error","reason":"AI_TOOL_NOT_SUPPORTED"})",
                 AssistantFailure::modelNotFound},
        CodeCase{R"({"type":"error","reason":"AI_INVALID_TOOL_ARGUMENTS"})",
                 AssistantFailure::toolError},
        CodeCase{R"({"type":"error","reason":"ai_timeout"})", AssistantFailure::unknown},
        CodeCase{R"({"type":"error"})", AssistantFailure::unknown}));
