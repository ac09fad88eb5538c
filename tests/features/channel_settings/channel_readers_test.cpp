/*
 * Feeds hand-written JSON to the readers of channels, test results, identities, deliveries and
 * work instructions, and compares what comes out. An absent value takes a default, while a value
 * of the wrong JSON type must end in JsonTypeError, which refuses() turns into a bool. The
 * remaining cases give plain values to the rules built on those readers: which test method a
 * channel name allows, which state code, label and intent are shown, what a delivery permits and
 * how elapsed time is written. No network, container or widget takes part, so the tests share no
 * state.
 */
#include "core/api/json_type_error.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/domain/channel_config.h"
#include "features/channel_settings/presentation/channel_state.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/delivery.h"
#include "features/operations/domain/work_instruction_row.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::channel_readers_test {

// Text that does not parse, or whose top level is no object, gives an empty object here. A typo in
// a literal is therefore read as {}, and the reader answers with its defaults instead of an error.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Whether reading the JSON with the reader fails with JsonTypeError.
template<typename Read> bool refuses(Read read, const char *json)
{
    // Only JsonTypeError counts as a refusal. Another exception type passes through and fails the
    // test, so a reader cannot satisfy these checks by failing in some different way.
    try {
        read(object(json));
    } catch (const JsonTypeError &) {
        return true;
    }
    return false;
}

TEST(ChannelReadersTest, DefaultsForAbsentValuesAndFailuresForWrongTypes)
{
    const MessagingChannels empty = MessagingChannels::fromJson({});
    for (const ChannelConfig &config : {empty.telegram, empty.whatsapp}) {
        EXPECT_EQ(config.channel, "");
        EXPECT_FALSE(config.enabled);
        EXPECT_EQ(config.state, "not_configured");
        EXPECT_TRUE(config.configured.isEmpty());
        EXPECT_TRUE(config.hints.isEmpty());
    }
    // A null is treated like an absent value: state falls back to not_configured and the
    // webhook_url hint gets no entry in the map. In configured, the number 1 keeps its key but
    // reads as false.
    const ChannelConfig config = ChannelConfig::fromJson(object(
        R"({"channel":"Telegram","enabled":true,"state":null,"configured":{"bot_token":true,
            "webhook_secret":1},"hints":{"bot_token":"123:ABC…","webhook_url":null},
            "webhook_url":"https://x/hook","business_account_id":null})"));
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.state, "not_configured");
    EXPECT_EQ(config.configured.value("bot_token"), true);
    EXPECT_EQ(config.configured.value("webhook_secret"), false) << "only the JSON value true";
    EXPECT_EQ(config.hints, (QMap<QString, QString>{{"bot_token", "123:ABC…"}}));
    EXPECT_EQ(config.webhookUrl, "https://x/hook");

    // An empty array where an object belongs is refused, not taken for an empty map. The last row
    // is the counterpart: a date sent as text is what the reader accepts.
    const struct
    {
        const char *json;
        bool refused;
    } configs[] = {
        {R"({"enabled":1})", true},
        {R"({"hints":{"bot_token":5}})", true},
        {R"({"configured":[]})", true},
        {R"({"api_version":2})", true},
        {R"({"last_checked_on":"2024-05-01 10:00"})", false},
    };
    // The result is dropped, as only the throw matters. The wrapper also gives refuses() a plain
    // callable.
    auto readConfig = [](const QJsonObject &json) { ChannelConfig::fromJson(json); };
    for (const auto &c : configs)
        EXPECT_EQ(refuses(readConfig, c.json), c.refused) << c.json;
    auto readStatus = [](const QJsonObject &json) { MessagingChannels::fromJson(json); };
    EXPECT_TRUE(refuses(readStatus, R"({"telegram":"on"})"));
}

TEST(ChannelReadersTest, TestResultDetailAndIdentityFlag)
{
    // The detail depends on the outcome. A success shows bot_username and falls back to
    // phone_number, so the first row yields tavrik_bot although a number is there too; a failure
    // shows the error text. With neither, detail stays unset.
    const struct
    {
        const char *json;
        bool ok;
        std::optional<QString> code, detail;
    } results[] = {
        {R"({"ok":true,"bot_username":"tavrik_bot","phone_number":"+7"})", true, {}, "tavrik_bot"},
        {R"({"ok":true,"phone_number":"+7 701"})", true, {}, "+7 701"},
        {R"({"ok":false,"code":"rate_limited","error":"Too many"})", false, "rate_limited",
         "Too many"},
        {R"({})", false, {}, {}},
    };
    for (const auto &c : results) {
        const ChannelTestResult result = ChannelTestResult::fromJson(object(c.json));
        EXPECT_EQ(result.ok, c.ok) << c.json;
        EXPECT_EQ(result.code, c.code) << c.json;
        EXPECT_EQ(result.detail, c.detail) << c.json;
    }
    auto readResult = [](const QJsonObject &json) { ChannelTestResult::fromJson(json); };
    EXPECT_TRUE(refuses(readResult, R"({"ok":"true"})"));

    // Being linked takes both a non-zero enabled and a non-empty user. The flag is a number, so 2
    // counts as on, while the JSON value true is refused below.
    EXPECT_FALSE(ChannelIdentity::fromJson(object(R"({"enabled":1,"user":""})")).isLinked());
    EXPECT_FALSE(ChannelIdentity::fromJson(object(R"({"enabled":0,"user":"a@b"})")).isLinked());
    EXPECT_TRUE(ChannelIdentity::fromJson(object(R"({"enabled":2,"user":"a@b"})")).isLinked());
    auto readIdentity = [](const QJsonObject &json) { ChannelIdentity::fromJson(json); };
    EXPECT_TRUE(refuses(readIdentity, R"({"enabled":true})"));
    EXPECT_TRUE(refuses(readIdentity, R"({"role":3})"));
    auto readIdentities = [](const QJsonObject &json) {
        ChannelSettingsRepository::identitiesOf(json);
    };
    // identitiesOf() takes the whole reply, with its message envelope. A null message means no
    // identities, but an array in its place, or a row that is no object, is refused.
    EXPECT_TRUE(refuses(readIdentities, R"({"message":{"identities":[1]}})"));
    EXPECT_TRUE(refuses(readIdentities, R"({"message":[]})"));
    EXPECT_TRUE(ChannelSettingsRepository::identitiesOf(object(R"({"message":null})")).isEmpty());
}

TEST(ChannelReadersTest, OnlyTheTwoKnownChannelsAreTested)
{
    // The name is matched whole and without regard to case. A known name with something added,
    // such as telegram_webhook, gives no method, so text from the server cannot become part of a
    // called path.
    const struct
    {
        QString channel;
        std::optional<QString> method;
    } cases[] = {
        {"Telegram", "test_telegram"},
        {"WhatsApp", "test_whatsapp"},
        {"TELEGRAM", "test_telegram"},
        {"Telegram.x", {}},
        {"../x", {}},
        {"", {}},
        {"telegram_webhook", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChannelSettingsRepository::testMethodOf(c.channel), c.method)
            << c.channel.toStdString();
}

TEST(ChannelReadersTest, StateChipCodes)
{
    const auto en = lookupAppLocalizations("en");
    ChannelConfig config;
    config.state = "invalid_credentials";
    // The code contradicts ok on purpose: a passed test must give connected and ignore the code it
    // carries.
    const ChannelTestResult passed{true, "invalid_credentials", {}};
    const ChannelTestResult failed{false, "rate_limited", "Too many"};
    const ChannelTestResult failedWithoutCode{false, {}, {}};
    EXPECT_EQ(channelStateCode(config, std::nullopt), "invalid_credentials");
    EXPECT_EQ(channelStateCode(config, passed), "connected");
    EXPECT_EQ(channelStateCode(config, failed), "rate_limited");
    EXPECT_EQ(channelStateCode(config, failedWithoutCode), "invalid_credentials");

    // A code with no label of its own, such as something_new, is shown just like not_configured.
    // An intent of nullopt is the expected answer for ready and disabled, not a failed lookup.
    const struct
    {
        const char *code;
        QString label;
        std::optional<StatusIntent> intent;
    } codes[] = {
        {"connected", "Connected", StatusIntent::success},
        {"invalid_credentials", "Credentials rejected", StatusIntent::danger},
        {"webhook_error", "Webhook problem", StatusIntent::danger},
        {"provider_unavailable", "Provider unreachable", StatusIntent::warning},
        {"forbidden", "Blocked by the provider", StatusIntent::danger},
        {"rate_limited", "Rate limited", StatusIntent::warning},
        {"ready", "Ready", std::nullopt},
        {"disabled", "Off", std::nullopt},
        {"not_configured", "Not set up", StatusIntent::warning},
        {"something_new", "Not set up", StatusIntent::warning},
    };
    for (const auto &c : codes) {
        EXPECT_EQ(channelStateLabel(c.code, *en), c.label) << c.code;
        EXPECT_EQ(channelStateIntent(c.code), c.intent) << c.code;
    }
    EXPECT_EQ(channelStateLabel("rate_limited", *lookupAppLocalizations("ru")),
              "Ограничение частоты");
}

TEST(DeliveryReadersTest, StatusRulesAndStrictReads)
{
    const struct
    {
        const char *status;
        bool retry, cancel;
    } statuses[] = {
        {"Pending", false, true}, {"Sent", false, false},      {"Retrying", true, true},
        {"Failed", true, true},   {"Dead Letter", true, true}, {"Cancelled", false, false},
        {"Queued", false, true},
    };
    for (const auto &c : statuses) {
        NotificationDelivery delivery;
        delivery.status = c.status;
        EXPECT_EQ(delivery.canRetry(), c.retry) << c.status;
        EXPECT_EQ(delivery.canCancel(), c.cancel) << c.status;
    }
    // Fractions are cut off, not rounded: 2.7 attempts read as 2. The absent status becomes
    // Pending, which by the table above can be cancelled but not retried.
    const NotificationDelivery plain =
        NotificationDelivery::fromJson(object(R"({"name":"D1","attempt_count":2.7})"));
    EXPECT_EQ(plain.status, "Pending");
    EXPECT_EQ(plain.attemptCount, 2);
    auto readDelivery = [](const QJsonObject &json) { NotificationDelivery::fromJson(json); };
    // A figure sent as text reads as the figure; a text that writes none fails the read.
    EXPECT_EQ(NotificationDelivery::fromJson(object(R"({"attempt_count":"2.7"})")).attemptCount, 2);
    EXPECT_TRUE(refuses(readDelivery, R"({"attempt_count":"two"})"));
    EXPECT_TRUE(refuses(readDelivery, R"({"sent_at":1})"));
    // 1e30 is a valid JSON number but far beyond a 64-bit integer, so it must be refused before
    // any conversion.
    EXPECT_TRUE(refuses(readDelivery, R"({"attempt_count":1e30})"));

    // Summary figures follow the same rule as the attempt count: 3.9 is cut to 3, and a number
    // written as text is accepted.
    const DeliveryBoard board = DeliveryBoard::fromJson(
        object(R"({"deliveries":[{"name":"D1"}],"summary":{"Failed":2,"Sent":3.9}})"));
    EXPECT_EQ(board.deliveries.size(), 1);
    EXPECT_EQ(board.summary, (QMap<QString, qint64>{{"Failed", 2}, {"Sent", 3}}));
    auto readBoard = [](const QJsonObject &json) { DeliveryBoard::fromJson(json); };
    EXPECT_EQ(DeliveryBoard::fromJson(object(R"({"summary":{"Failed":"2"}})")).summary,
              (QMap<QString, qint64>{{"Failed", 2}}));
    EXPECT_TRUE(refuses(readBoard, R"({"summary":{"Failed":"два"}})"));
    EXPECT_TRUE(refuses(readBoard, R"({"deliveries":["D1"]})"));
    EXPECT_TRUE(refuses(readBoard, R"({"deliveries":{}})"));
}

TEST(WorkInstructionReadersTest, ReadsStrictlyAndTellsTheTimeTaken)
{
    // The null work_order does not fail the row, and the absent status reads as empty text, unlike
    // a delivery's, which defaults to Pending.
    const WorkInstructionRow row = WorkInstructionRow::fromJson(
        object(R"({"name":"WI-1","owner":"boss","response_seconds":61.9,"work_order":null})"));
    EXPECT_EQ(row.owner, "boss");
    EXPECT_EQ(row.responseSeconds, 61);
    EXPECT_EQ(row.status, "");
    auto readRow = [](const QJsonObject &json) { WorkInstructionRow::fromJson(json); };
    EXPECT_EQ(WorkInstructionRow::fromJson(object(R"({"response_seconds":"61"})")).responseSeconds,
              61);
    EXPECT_TRUE(refuses(readRow, R"({"response_seconds":"61 s"})"));
    EXPECT_TRUE(refuses(readRow, R"({"company":{}})"));
    auto readList = [](const QJsonObject &json) { OperationsRepository::instructionsOf(json); };
    EXPECT_TRUE(refuses(readList, R"({"message":{"instructions":[null]}})"));

    // The pairs sit on either side of each change of unit. Only the largest unit is written and
    // the rest is dropped: 3599 seconds are 59 minutes and 59 seconds, shown as 59m, and 7199
    // still shows 1h.
    const struct
    {
        qint64 seconds;
        QString text;
    } times[] = {{0, "0s"},    {59, "59s"},  {60, "1m"},  {3599, "59m"},
                 {3600, "1h"}, {7199, "1h"}, {7200, "2h"}};
    for (const auto &c : times)
        EXPECT_EQ(elapsedText(c.seconds), c.text) << c.seconds;
}

} // namespace tavrik::test::channel_readers_test
