/*
 * Checks how the AI settings' domain types are read from JSON and what the tile shows from them.
 * Literal JSON goes through one of two helpers into a fromJson, and the fields are compared one by
 * one or as whole values. The two readers differ on purpose in strictness: a cascade step turns
 * odd values into fallbacks, while a provider config throws JsonTypeError on a present value of
 * the wrong type. The remaining tests need no JSON: they feed plain values to the functions for
 * capability text, capability tone and status.
 */
#include "core/api/json_type_error.h"
#include "features/ai_settings/domain/ai_provider_config.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Text that does not parse gives an empty object here, so a typo in a case reads as if its members
// were missing.
QJsonObject parsed(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The provider config is read from this type because a QJsonObject sorts its keys, which would
// lose the order the capabilities were written in.
OrderedJsonValue ordered(const char *text)
{
    return OrderedJsonValue::fromJson(QByteArray(text)).value();
}

TEST(AiCascadeStepTest, ReadsLoosely)
{
    struct Case
    {
        const char *json;
        qint64 position;
        bool free;
        bool lastOk;
        QString provider;
    };
    // Whole numbers count as a position even as text, so "2" gives 2, while 2.5, "x", null and
    // true give 0. A flag is set by true or the number 1; 2, "1" and "true" leave it false. A
    // provider given as the number 7 becomes the text "7".
    const Case cases[] = {
        {R"({"position": 3, "provider": "groq", "free": true, "last_ok": true})", 3, true, true,
         "groq"},
        {R"({"position": "2", "free": 1, "last_ok": 1})", 2, true, true, ""},
        {R"({"position": 2.5, "free": "1", "last_ok": 0})", 0, false, false, ""},
        {R"({"position": "x", "free": 2, "last_ok": "true"})", 0, false, false, ""},
        {R"({"position": null, "provider": 7, "free": false})", 0, false, false, "7"},
        {R"({"position": true, "provider": null})", 0, false, false, ""},
        // A list or a map is no text, never shown as its JSON.
        {R"({"position": 1, "provider": ["groq"]})", 1, false, false, ""},
        {R"({"position": 1, "provider": {"name": "groq"}})", 1, false, false, ""},
    };
    for (const Case &c : cases) {
        const AiCascadeStep step = AiCascadeStep::fromJson(parsed(c.json));
        EXPECT_EQ(step.position, c.position) << c.json;
        EXPECT_EQ(step.free, c.free) << c.json;
        EXPECT_EQ(step.lastOk, c.lastOk) << c.json;
        EXPECT_EQ(step.provider, c.provider) << c.json;
    }
}

TEST(AiProviderConfigTest, MissingOrNullTakesTheDefaults)
{
    const AiProviderConfig config =
        AiProviderConfig::fromJson(ordered(R"({"provider": "ollama", "model": null})"));
    EXPECT_EQ(config.provider, "ollama");
    EXPECT_FALSE(config.configured);
    EXPECT_FALSE(config.needsKey);
    EXPECT_EQ(config.model, std::nullopt);
    EXPECT_TRUE(config.capabilities.isEmpty());
    // An empty value reads the same as a default-constructed config, so no member is required.
    EXPECT_EQ(AiProviderConfig::fromJson({}), AiProviderConfig{});
}

TEST(AiProviderConfigTest, APresentValueOfTheWrongTypeFailsTheRead)
{
    // Each text holds a single member, so a throw can be pinned to that member. Even 1 for a flag
    // is refused here, though a cascade step takes it as true.
    const char *cases[] = {
        R"({"configured": "true"})", R"({"is_default": 1})",       R"({"has_key": "yes"})",
        R"({"needs_key": 0})",       R"({"needs_base_url": "1"})", R"({"model": 4})",
        R"({"base_url": []})",       R"({"masked_key": {}})",      R"({"last_test_ok": 1})",
        R"({"capabilities": []})",   R"({"provider": 3})",         R"({"enabled": "1"})",
        R"({"last_test_error": 5})",
    };
    for (const char *json : cases)
        EXPECT_THROW(AiProviderConfig::fromJson(ordered(json)), JsonTypeError) << json;
}

TEST(AiProviderConfigTest, CapabilitiesBecomeTextsInTheServersOrder)
{
    const AiProviderConfig config = AiProviderConfig::fromJson(ordered(
        R"({"capabilities": {"supports_tools": "yes", "vision": true, "context": 128000}})"));
    // Sorted by name, context would come first; the list keeps it last, as written. Values that
    // are no text are turned into it, so true becomes "true" and 128000 becomes "128000".
    const QList<QPair<QString, QString>> expected{
        {"supports_tools", "yes"}, {"vision", "true"}, {"context", "128000"}};
    EXPECT_EQ(config.capabilities, expected);
}

TEST(AiCapabilityTest, TextAndTone)
{
    struct Case
    {
        QString name, value, text;
        AiCapabilityTone tone;
    };
    // One "supports_" is removed, wherever it stands: "streaming_supports_x" gives "streaming_x",
    // and "supports_supports_a" keeps its second one. The tone matches the exact value, so "Yes"
    // and "true" are other, not yes.
    const Case cases[] = {
        {"supports_tools", "yes", "tools: yes", AiCapabilityTone::yes},
        {"supports_vision", "no", "vision: no", AiCapabilityTone::no},
        {"streaming_supports_x", "partial", "streaming_x: partial", AiCapabilityTone::other},
        {"supports_supports_a", "true", "supports_a: true", AiCapabilityTone::other},
        {"json", "Yes", "json: Yes", AiCapabilityTone::other},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(aiCapabilityText(c.name, c.value), c.text);
        EXPECT_EQ(aiCapabilityTone(c.value), c.tone) << c.value.toStdString();
    }
}

TEST(AiStatusTest, Matrix)
{
    struct Case
    {
        bool configured;
        bool lastTestOk;
        std::optional<bool> tileTest;
        AiStatusKind kind;
    };
    // Three rules in order: an unconfigured provider is not set up whatever its tests say; a test
    // run from the tile overrides the stored lastTestOk in both directions; with no tile test,
    // lastTestOk decides between connected and showing the model.
    const Case cases[] = {
        {false, true, true, AiStatusKind::notSetUp},
        {false, false, std::nullopt, AiStatusKind::notSetUp},
        {true, false, std::nullopt, AiStatusKind::model},
        {true, true, std::nullopt, AiStatusKind::connected},
        {true, false, true, AiStatusKind::connected},
        {true, true, false, AiStatusKind::failed},
        {true, false, false, AiStatusKind::failed},
    };
    for (const Case &c : cases) {
        AiProviderConfig provider;
        provider.configured = c.configured;
        provider.lastTestOk = c.lastTestOk;
        std::optional<AiTestResult> test;
        if (c.tileTest)
            test = AiTestResult{std::nullopt, *c.tileTest};
        EXPECT_EQ(aiStatusKind(provider, test), c.kind)
            << c.configured << c.lastTestOk << c.tileTest.value_or(-1);
    }
}

} // namespace
} // namespace tavrik
