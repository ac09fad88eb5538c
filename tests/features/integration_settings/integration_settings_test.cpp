/*
 * Exercises the TrustMe and Kaspi integration settings, from their JSON readers up to the widgets,
 * against a fake site that answers and records HTTP requests. Plain tests cover the readers;
 * fixture tests call `start()` for a signed-in container and then drive either the repository or a
 * screen made by `show()`, both of which live on that container. A reply has to be registered
 * before the request that needs it goes out. A successful save or delete makes the screen read the
 * status again, so the tests watch the request bodies as well as the number of status reads.
 */
#include "core/auth/session_controller.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_file_preferences.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/integration_settings/data/integration_settings_repository.h"
#include "features/integration_settings/presentation/integration_settings_screen.h"
#include "features/integration_settings/presentation/integration_status_box.h"
#include "features/integration_settings/presentation/secret_input_field.h"
#include "features/integration_settings/presentation/toggle_switch.h"
#include "support/debug_log.h"
#include "support/failure_of.h"
#include "support/layout_faults.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavrik::test::integration_settings_test {

using test::FakeReply;

// Common start of the endpoint paths; the tests append `status`, `save` or `clear_secret`, both to
// register replies and to look up recorded requests.
const QString api = QStringLiteral("/api/method/tavrik_manufacturing.api.integration_settings.");

// Builds the TrustMe part of a status, which also serves as the reply to a save. `enabled` goes
// out as the number 1 or 0 while the configured flags are booleans, so both accepted forms of "on"
// pass through the readers. `bin` is a raw JSON value so that a test can choose its type.
QJsonObject trustMe(bool enabled, const QJsonValue &bin, bool tokenSet, bool webhookSet)
{
    return {{"enabled", enabled ? 1 : 0},
            {"organization_bin", bin},
            {"configured", QJsonObject{{"api_token", tokenSet}, {"webhook_secret", webhookSet}}}};
}

// Members are destroyed in reverse order, so the screen goes before the harness whose container it
// was built on. Keep `screen` declared last.
class IntegrationSettingsTest : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    QTemporaryDir folder;
    std::shared_ptr<SettingsFilePreferences> preferences;
    std::unique_ptr<IntegrationSettingsScreen> screen;

    // Signs in and starts the container. The session is stored and the user check is given its
    // reply before `harness.start`, because the stored session is restored from there and needs
    // both. Preferences go to a real file in `folder`, so that a test can read what was written;
    // the language is fixed because the tests compare English texts.
    void start(const QString &language = QStringLiteral("en"))
    {
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        preferences = std::make_shared<SettingsFilePreferences>(folder.filePath("settings.ini"));
        harness.start({sharedPreferencesProvider.overrideWithValue(
                           std::shared_ptr<PreferencesStore>(preferences)),
                       deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
    }

    // Sets the reply to status reads from now on. A later call replaces an earlier one, which lets
    // a test change the server's answer while the screen is open.
    void routeStatus(const QJsonObject &status)
    {
        harness.site.on("GET", api + "status", FakeReply::message(status));
    }

    // Comes from the same container as the screen, so its requests land on the fake site; valid
    // once `start()` has run.
    std::shared_ptr<const IntegrationSettingsRepository> repository()
    {
        return harness.container->read(integrationSettingsRepositoryProvider);
    }

    // Requests recorded for one endpoint, in the order they were sent. Tests that care about new
    // reads take the size first and compare with it later.
    QList<test::RecordedRequest> calls(const QString &method) const
    {
        return harness.site.requestsTo(api + method);
    }

    // The `values` text of a save, decoded, with its keys in the order they were sent.
    static QStringList valueKeys(const test::RecordedRequest &request)
    {
        // The body is JSON whose `values` entry is itself JSON text, hence the second decoding.
        // The raw text is kept because the order of the keys is lost once it is parsed.
        const QByteArray text = request.json().value("values").toString().toUtf8();
        QStringList keys;
        const QJsonObject values = QJsonDocument::fromJson(text).object();
        for (const QString &key : values.keys())
            keys.append(key);
        // QJsonObject sorts its keys: order them by where they stand in the text.
        std::sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
            // Looks for the quoted key with its colon. In
            // `{"enabled":true,"organization_bin":"1"}` the two stand at 1 and 16, so `enabled`
            // comes first. Quotes inside a value are escaped, so a value holding the same
            // characters does not match. This relies on compact JSON: with a space before the
            // colon nothing would be found and the order would mean nothing.
            return text.indexOf('"' + a.toUtf8() + "\":") < text.indexOf('"' + b.toUtf8() + "\":");
        });
        return keys;
    }
    // For comparing contents when order does not matter. A missing or unreadable `values` gives an
    // empty object, which then differs from the expected one.
    static QJsonObject values(const test::RecordedRequest &request)
    {
        return QJsonDocument::fromJson(request.json().value("values").toString().toUtf8()).object();
    }

    // Opens a new screen in place of the previous one and waits until the status has been read and
    // both cards exist, since callers use the cards straight away. It must not be used when the
    // read is meant to fail or stall: the cards would not come. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    IntegrationSettingsScreen &show(QSize size = {720, 1400})
    {
        screen = std::make_unique<IntegrationSettingsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->trustMeCard() && screen->kaspiCard(); }));
        test::drainEvents();
        return *screen;
    }
    // Text of the message bar on show, or an empty string without one, so that it can be polled in
    // `waitUntil` before the bar has appeared.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
    // Replaces the text by key events, as a user would, so the field sees edits and not a value
    // set from code.
    static void type(FormField *field, const QString &text)
    {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
    void expectLaidOut(const QString &name, QWidget *dialog = nullptr) const
    {
        test::expectLaidOut(*screen, "integrations-" + name, dialog);
    }
};

// Guards the strict reading of flags: a boolean true or the number 1 counts as on, whereas the
// texts "1" and "true" do not.
TEST(IntegrationConfigTest, ReadersTakeOnlyTrueOrOneAndAMapOfConfiguredKeys)
{
    // The number 123456789012.0 has to become the plain digits "123456789012", with neither a
    // fraction nor an exponent. `last_error` is absent here and stays without a value, which is
    // not the same as an empty text.
    const TrustMeConfig text = TrustMeConfig::fromJson(
        {{"enabled", "1"},
         {"organization_bin", 123456789012.0},
         {"configured", QJsonObject{{"api_token", "true"}, {"webhook_secret", 1}}},
         {"last_status", "ok"},
         {"last_checked_on", "2026-12-01 10:00:00"}});
    EXPECT_FALSE(text.enabled);
    EXPECT_EQ(text.organizationBin, "123456789012");
    EXPECT_FALSE(text.apiTokenSet);
    EXPECT_TRUE(text.webhookSecretSet);
    EXPECT_EQ(text.lastStatus, "ok");
    EXPECT_EQ(text.lastCheckedOn, "2026-12-01 10:00:00");
    EXPECT_FALSE(text.lastError.has_value());
    // A list naming `api_key` is not a map of flags, so both keys count as not set. The null
    // merchant id is read as no value.
    const KaspiConfig listed = KaspiConfig::fromJson(
        {{"enabled", true}, {"merchant_id", QJsonValue()}, {"configured", QJsonArray{"api_key"}}});
    EXPECT_TRUE(listed.enabled);
    EXPECT_FALSE(listed.merchantId.has_value());
    EXPECT_FALSE(listed.apiKeySet);
    EXPECT_FALSE(listed.webhookSecretSet);
    // A missing or malformed entry is its empty config; the other is still read.
    const IntegrationStatus status = IntegrationStatus::fromJson(
        {{"trustme", trustMe(true, "1", true, false)}, {"kaspi", "off"}});
    EXPECT_TRUE(status.trustme.apiTokenSet);
    EXPECT_EQ(status.kaspi, KaspiConfig{});
    EXPECT_EQ(IntegrationStatus::fromJson({}), IntegrationStatus{});
}

// Pins down what a save contains: texts are trimmed, a blank secret is left out so that the stored
// one is not touched, but a blank identifier is sent, so that it can be emptied.
TEST_F(IntegrationSettingsTest, SavesSendTheValuesAsOneTextInTheirOrder)
{
    harness.site.on("POST", api + "save", FakeReply::message(trustMe(true, "1", true, false)));
    start();
    // The organization number is sent as "123" and the token as "tok-1"; the webhook secret is
    // three spaces, blank after trimming, and its key is missing from the request.
    test::awaitTask(repository()->saveTrustMe(true, " 123 ", " tok-1 ", "   "));
    test::awaitTask(repository()->saveKaspi(false, "", "", " hook "));
    // A key that looks like JSON stays one value: it cannot add or change a key.
    const QString tricky = QStringLiteral(R"("},"enabled":false,"x":")");
    test::awaitTask(repository()->saveTrustMe(true, "1", tricky, ""));
    const QList<test::RecordedRequest> saves = calls("save");
    ASSERT_EQ(saves.size(), 3);
    EXPECT_EQ(saves.at(0).json().value("provider"), "trustme");
    // `values` must be a text holding JSON, not a nested object.
    EXPECT_TRUE(saves.at(0).json().value("values").isString());
    EXPECT_EQ(valueKeys(saves.at(0)), (QStringList{"enabled", "organization_bin", "api_token"}));
    EXPECT_EQ(
        values(saves.at(0)),
        (QJsonObject{{"enabled", true}, {"organization_bin", "123"}, {"api_token", "tok-1"}}));
    EXPECT_EQ(saves.at(1).json().value("provider"), "kaspi");
    EXPECT_EQ(valueKeys(saves.at(1)), (QStringList{"enabled", "merchant_id", "webhook_secret"}));
    EXPECT_EQ(values(saves.at(1)),
              (QJsonObject{{"enabled", false}, {"merchant_id", ""}, {"webhook_secret", "hook"}}));
    EXPECT_EQ(values(saves.at(2)),
              (QJsonObject{{"enabled", true}, {"organization_bin", "1"}, {"api_token", tricky}}));
}

TEST_F(IntegrationSettingsTest, RepliesOfTheWrongShapeFailWithTheirOwnTexts)
{
    start();
    // A `message` that is a text fails even with a map in `data`.
    harness.site.on("GET", api + "status",
                    FakeReply::json(QJsonObject{{"message", "ok"}, {"data", QJsonObject{}}}));
    // A list is not a map, and the empty object on the next line has no `message` at all; both
    // count as unexpected replies although the request itself succeeded.
    harness.site.on("POST", api + "save", FakeReply::message(QJsonArray{}));
    harness.site.on("POST", api + "clear_secret", FakeReply::json(QJsonObject{}));
    EXPECT_EQ(test::failureOf(repository()->fetchStatus()).message,
              "Failed to load integration status: unexpected response from server.");
    EXPECT_EQ(test::failureOf(repository()->saveTrustMe(true, "", "", "")).message,
              "Failed to save TrustMe settings: unexpected response from server.");
    EXPECT_EQ(test::failureOf(repository()->saveKaspi(true, "", "", "")).message,
              "Failed to save Kaspi settings: unexpected response from server.");
    EXPECT_EQ(test::failureOf(repository()->clearSecret("api_key", "kaspi")).message,
              "Failed to clear secret: unexpected response from server.");
    // With a null `message` the reader falls back to `data`. Kaspi is missing from it, which does
    // not make the read fail.
    harness.site.on("GET", api + "status",
                    FakeReply::json(QJsonObject{
                        {"message", QJsonValue()},
                        {"data", QJsonObject{{"trustme", trustMe(true, "7", false, false)}}}}));
    EXPECT_TRUE(test::awaitTask(repository()->fetchStatus()).trustme.enabled);
}

// Opens one card with nothing configured and one with a stored key, and checks that a key shows up
// as a chip and a delete button while the input stays empty.
TEST_F(IntegrationSettingsTest, TheCardsShowWhatIsStoredButNeverAKey)
{
    // `webhook_secret` is missing from the configured map, so this card has one key that can be
    // deleted and one that cannot.
    QJsonObject kaspi{{"enabled", 1},
                      {"merchant_id", "M-77"},
                      {"configured", QJsonObject{{"api_key", 1}}},
                      {"last_status", "error"},
                      {"last_error", "Invalid key"},
                      {"last_checked_on", "2026-12-14 09:00"}};
    // TrustMe has neither `enabled` nor an identifier, which must show as a switch that is off and
    // an empty field.
    routeStatus({{"trustme", QJsonObject{{"last_error", ""}, {"last_checked_on", "yesterday"}}},
                 {"kaspi", kaspi}});
    start();
    show();
    IntegrationCard *trust = screen->trustMeCard();
    EXPECT_FALSE(trust->enabledSwitch()->isChecked());
    EXPECT_EQ(trust->identifierField()->text(), "");
    for (SecretInputField *secret : {trust->secretField(), trust->webhookField()}) {
        EXPECT_EQ(secret->chip()->label(), "Not configured");
        EXPECT_FALSE(secret->deleteButton()->isVisible());
        EXPECT_EQ(secret->input()->edit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(secret->typed().isEmpty());
        // The eye shows the key's state: crossed out while hidden, open once shown.
        EXPECT_EQ(secret->input()->passwordToggle()->icon(), glyph::visibilityOff);
        secret->input()->passwordToggle()->click();
        EXPECT_EQ(secret->input()->edit()->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(secret->input()->passwordToggle()->icon(), glyph::visibility);
        secret->input()->passwordToggle()->click();
    }
    // An empty error with a check time: the box, untinted, with only that row.
    auto *trustBox = qobject_cast<IntegrationStatusBox *>(trust->statusBox());
    // The cast gives null for another kind of widget, and the lines below dereference the pointer,
    // so the test has to stop here in that case.
    ASSERT_TRUE(trustBox);
    EXPECT_FALSE(trustBox->isTinted());
    EXPECT_FALSE(trustBox->findChild<TextBlock *>("integrationStatus"));
    EXPECT_FALSE(trustBox->findChild<TextBlock *>("integrationError"));
    // The check time is shown as it arrived, even when it is not a date.
    EXPECT_EQ(trustBox->findChild<TextBlock *>("integrationChecked")->text(), "Checked: yesterday");

    IntegrationCard *kaspiCard = screen->kaspiCard();
    EXPECT_TRUE(kaspiCard->enabledSwitch()->isChecked());
    EXPECT_EQ(kaspiCard->identifierField()->text(), "M-77");
    EXPECT_EQ(kaspiCard->secretField()->chip()->label(), "Configured");
    EXPECT_TRUE(kaspiCard->secretField()->deleteButton()->isVisible());
    EXPECT_FALSE(kaspiCard->webhookField()->deleteButton()->isVisible());
    auto *kaspiBox = qobject_cast<IntegrationStatusBox *>(kaspiCard->statusBox());
    ASSERT_TRUE(kaspiBox);
    EXPECT_TRUE(kaspiBox->isTinted());
    EXPECT_EQ(kaspiBox->findChild<TextBlock *>("integrationError")->text(), "Error: Invalid key");
    expectLaidOut("light-wide");
    // The second layout check changes both the theme and the width, from 720 to 700, while the
    // screen is open, so the existing widgets have to follow.
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 1400);
    expectLaidOut("dark-narrow");
}

// Flipping the switch writes nothing by itself; the change waits for the save button.
TEST_F(IntegrationSettingsTest, ASwitchOnlySaveSendsNoKeyAndReadsTheStatusAgain)
{
    routeStatus({{"trustme", trustMe(false, "123456789012", true, false)}});
    harness.site.on("POST", api + "save",
                    FakeReply::message(trustMe(true, "123456789012", true, false)));
    start();
    show();
    IntegrationCard *card = screen->trustMeCard();
    // Counted after the first load, so that the last check sees just the read caused by the save.
    const qsizetype reads = calls("status").size();
    QTest::keyClick(card->enabledSwitch(), Qt::Key_Space);
    EXPECT_TRUE(card->enabledSwitch()->isChecked());
    // Waits for the site to be idle before checking that no save went out; checked at once, a
    // request still on its way would be missed.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("save").isEmpty());
    card->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Settings saved"; }));
    // The stored token is configured but its text is not known to the form, so `api_token` is
    // absent and the server keeps what it has. The identifier is sent again unchanged.
    EXPECT_EQ(values(calls("save").first()),
              (QJsonObject{{"enabled", true}, {"organization_bin", "123456789012"}}));
    EXPECT_TRUE(test::waitUntil([&] { return calls("status").size() == reads + 1; }));
}

TEST_F(IntegrationSettingsTest, ANewTokenIsSentOnceAndTheInputEmptied)
{
    // Lets the fake server remember the save: status reads before it report the token as not set,
    // the read that follows reports it as set. With a fixed reply the second read would turn the
    // chip back.
    bool stored = false;
    harness.site.on("GET", api + "status", [&](const test::RecordedRequest &) {
        return FakeReply::message(QJsonObject{{"trustme", trustMe(true, "1", stored, false)}});
    });
    harness.site.on("POST", api + "save", [&](const test::RecordedRequest &) {
        stored = true; // the server now keeps the token
        return FakeReply::message(trustMe(true, "1", true, false));
    });
    start();
    show();
    IntegrationCard *card = screen->trustMeCard();
    type(card->secretField()->input(), "tok-SECRET-1");
    card->saveButton()->click();
    ASSERT_TRUE(
        test::waitUntil([&] { return card->secretField()->chip()->label() == "Configured"; }));
    EXPECT_TRUE(card->secretField()->typed().isEmpty());
    EXPECT_TRUE(card->secretField()->deleteButton()->isVisible());
    EXPECT_EQ(values(calls("save").first()).value("api_token"), "tok-SECRET-1");
}

// A finished save empties an input only if it still holds the text that was sent.
TEST_F(IntegrationSettingsTest, AKeyTypedWhileTheSaveRunsSurvivesItsSuccess)
{
    routeStatus({{"trustme", trustMe(true, "1", false, false)}});
    // Holds the reply back until `answerStalled`, which opens a window for typing while the save
    // is under way.
    harness.site.on("POST", api + "save", FakeReply::stall());
    start();
    show();
    IntegrationCard *card = screen->trustMeCard();
    type(card->secretField()->input(), "tok-SENT");
    type(card->webhookField()->input(), "hook-SENT");
    card->saveButton()->click();
    // One stalled request means the first values have left; typing earlier could change what is
    // sent.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // The user corrects the token while the first one travels.
    type(card->secretField()->input(), "tok-NEXT");
    harness.site.answerStalled(FakeReply::message(trustMe(true, "1", true, true)));
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Settings saved"; }));
    // The message can appear while the status is still being read again, so the inputs are
    // compared once the run is over and nothing more will change them.
    ASSERT_TRUE(test::waitUntil([&] { return !card->writeRun()->isBusy(); }));
    // "tok-NEXT" differs from the sent "tok-SENT" and stays; the webhook input still held
    // "hook-SENT" and is emptied.
    EXPECT_EQ(card->secretField()->typed(), "tok-NEXT");
    EXPECT_EQ(card->webhookField()->typed(), "") << "the key that was sent is spent";
    EXPECT_EQ(values(calls("save").first()).value("api_token"), "tok-SENT");
}

// Each write of the screen, pressed twice while the status it invalidated is still being read:
// one request, and the control takes presses again once the read has landed.
TEST_F(IntegrationSettingsTest, EachWriteLeavesOncePerPressUntilTheStatusIsReadAgain)
{
    // One write to try: the endpoint whose requests are counted, and how to reach its card and
    // control. These are functions because the screen is built anew for each row, so pointers
    // taken earlier would be stale.
    struct Row
    {
        const char *name;
        const char *method;
        std::function<IntegrationCard *(IntegrationSettingsScreen &)> card;
        std::function<QWidget *(IntegrationCard *)> control;
    };
    const auto saveOf = [](IntegrationCard *card) -> QWidget * { return card->saveButton(); };
    const QList<Row> rows{
        {"saveTrustMe", "save", &IntegrationSettingsScreen::trustMeCard, saveOf},
        {"saveKaspi", "save", &IntegrationSettingsScreen::kaspiCard, saveOf},
        {"deleteKey", "clear_secret", &IntegrationSettingsScreen::kaspiCard,
         [](IntegrationCard *card) -> QWidget * { return card->secretField()->deleteButton(); }},
    };
    const QJsonObject status{
        {"trustme", trustMe(true, "1", false, false)},
        {"kaspi", QJsonObject{{"enabled", 1}, {"configured", QJsonObject{{"api_key", true}}}}}};
    harness.site.on("POST", api + "save", FakeReply::message(trustMe(true, "1", false, false)));
    harness.site.on("POST", api + "clear_secret", FakeReply::message(QJsonObject{{"ok", true}}));
    start();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the stalled reply left by the row before; otherwise `show()` would wait in vain
        // for its cards. The invalidation then makes the new screen read the status afresh.
        routeStatus(status);
        harness.container->invalidate(integrationStatusProvider);
        show();
        IntegrationCard *card = row.card(*screen);
        QWidget *control = row.control(card);
        // A press is a click, and for a delete its confirmation.
        const auto press = [&] {
            QTest::mouseClick(control, Qt::LeftButton);
            test::drainEvents();
            // A closed panel may still be found among the children, so it counts as open only
            // while visible. For the save rows there is none and the click is the whole press.
            if (auto *dialog = screen->window()->findChild<ConfirmPanel *>();
                dialog && dialog->isVisible())
                dialog->confirmButton()->click();
        };
        // Stalled only now that the screen has loaded, so that the read held back is the one
        // following the write. Clearing the requests lets the counts below start from zero.
        harness.site.on("GET", api + "status", FakeReply::stall());
        harness.site.clearRequests();
        press();
        // The write itself is answered at once; the stalled request is the status read after it.
        // The second press falls into exactly this gap.
        ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
        press();
        ASSERT_TRUE(test::waitUntilSettled(harness.site));
        EXPECT_EQ(calls(row.method).size(), 1);
        // Releases the read, which ends the run and frees the control. The count is taken again
        // afterwards in case the second press had been queued and sent late.
        harness.site.answerStalled(FakeReply::message(status));
        ASSERT_TRUE(test::waitUntil([&] { return !card->writeRun()->isBusy(); }));
        EXPECT_TRUE(control->isEnabled());
        ASSERT_TRUE(test::waitUntilSettled(harness.site));
        EXPECT_EQ(calls(row.method).size(), 1) << "nothing more once it is free";
        // The screen goes before the next row so that its panel and controls cannot be mistaken
        // for new ones. `card` and `control` dangle from here on.
        screen.reset();
        test::drainEvents();
    }
}

// After a refusal the form stays as the user left it, so that the save can be tried again without
// retyping the keys.
TEST_F(IntegrationSettingsTest, AFailedSaveKeepsTheTypedKeysAndReadsNothing)
{
    routeStatus({{"kaspi", QJsonObject{{"enabled", 0}, {"merchant_id", "M-1"}}}});
    harness.site.on("POST", api + "save",
                    FakeReply::failure(417, "ValidationError", {"Kaspi refused the key"}));
    start();
    show();
    IntegrationCard *card = screen->kaspiCard();
    const qsizetype reads = calls("status").size();
    card->enabledSwitch()->click();
    type(card->secretField()->input(), "key-SECRET-2");
    type(card->webhookField()->input(), "hook-SECRET-3");
    card->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Kaspi refused the key"; }));
    EXPECT_EQ(card->secretField()->typed(), "key-SECRET-2");
    EXPECT_EQ(card->webhookField()->typed(), "hook-SECRET-3");
    EXPECT_EQ(card->webhookField()->input()->edit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(card->enabledSwitch()->isChecked());
    // The read count is compared once the save is over and the site idle; a status read started by
    // the failure would otherwise slip past the check.
    ASSERT_TRUE(test::waitUntil([&] { return !card->saveButton()->isBusy(); }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls("status").size(), reads);
}

TEST_F(IntegrationSettingsTest, NoKeyReachesTheLogThePreferencesOrTheSecureStore)
{
    routeStatus({{"trustme", trustMe(true, "1", false, false)}});
    harness.site.on("POST", api + "save", FakeReply::message(trustMe(true, "1", true, true)));
    start();
    show();
    // Debug output is switched on for every category, so that a key written by even the most
    // talkative log line would be caught.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    test::DebugLog log;
    IntegrationCard *card = screen->trustMeCard();
    type(card->secretField()->input(), "tok-SECRET-4");
    type(card->webhookField()->input(), "hook-SECRET-5");
    card->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Settings saved"; }));
    // The save takes presses again once the settings were read again.
    ASSERT_TRUE(test::waitUntil([&] { return !card->saveButton()->isBusy(); }));
    // The second save loses its connection without a reply, which takes the error path with a key
    // in hand; failures are where request details tend to be logged.
    harness.site.on("POST", api + "save", FakeReply::drop());
    type(card->secretField()->input(), "tok-SECRET-6");
    card->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return snack() == "The connection broke before the server answered. It may have been "
                          "saved: check before trying again.";
    })) << snack().toStdString();
    QLoggingCategory::setFilterRules(QString());
    // Writes pending preferences to disk, as the file is read directly below.
    preferences->flush();
    QFile file(preferences->filePath());
    const QByteArray stored = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QStringList secrets{"tok-SECRET-4", "hook-SECRET-5", "tok-SECRET-6"};
    for (const QString &secret : secrets) {
        EXPECT_FALSE(log.lines().join('\n').contains(secret)) << secret.toStdString();
        EXPECT_FALSE(stored.contains(secret.toUtf8())) << secret.toStdString();
        for (const QString &value : harness.storage->entries)
            EXPECT_FALSE(value.contains(secret)) << secret.toStdString();
    }
    // The keys did reach the server, which is where they belong.
    EXPECT_TRUE(calls("save").first().body.contains("tok-SECRET-4"));
}

TEST_F(IntegrationSettingsTest, ADeleteAsksFirstAndSendsOnlyWhenConfirmed)
{
    routeStatus({{"kaspi", QJsonObject{{"configured", QJsonObject{{"api_key", true}}}}}});
    harness.site.on("POST", api + "clear_secret", FakeReply::message(QJsonObject{{"ok", true}}));
    start();
    show();
    SecretInputField *key = screen->kaspiCard()->secretField();
    key->deleteButton()->click();
    ConfirmPanel *dialog = nullptr;
    // The lambda also stores the panel it finds, so `dialog` is set once the wait succeeds.
    ASSERT_TRUE(test::waitUntil([&] {
        return (dialog = screen->window()->findChild<ConfirmPanel *>()) && dialog->isVisible();
    }));
    QStringList texts;
    for (auto *text : dialog->findChildren<TextBlock *>())
        texts.append(text->text());
    EXPECT_TRUE(texts.contains("Delete key?"));
    EXPECT_TRUE(texts.contains(
        "Delete API Key? Kaspi Pay integration will stop working until a new key is entered."))
        << texts.join('|').toStdString();
    expectLaidOut("delete-light-wide", dialog);
    // Escape must act as a refusal. The check for no request comes after the site is idle, for a
    // late one would count too.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("clear_secret").isEmpty());

    const qsizetype reads = calls("status").size();
    key->deleteButton()->click();
    // The panel is looked up again because the pointer from the first round belongs to a panel
    // that has been closed.
    ASSERT_TRUE(test::waitUntil([&] {
        return (dialog = screen->window()->findChild<ConfirmPanel *>()) && dialog->isVisible();
    }));
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog->confirmButton()->text(), "Delete");
    dialog->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Key deleted"; }));
    // The request names the provider and the field, not the key's text, which the screen does not
    // have.
    EXPECT_EQ(calls("clear_secret").first().json(),
              (QJsonObject{{"provider", "kaspi"}, {"field", "api_key"}}));
    EXPECT_TRUE(test::waitUntil([&] { return calls("status").size() == reads + 1; }));
}

// Builds the screen by hand, since `show()` waits for cards that a failed read does not bring.
TEST_F(IntegrationSettingsTest, AFailedReadOffersTryAgain)
{
    harness.site.on("GET", api + "status", FakeReply::failure(403, "PermissionError"));
    start();
    screen = std::make_unique<IntegrationSettingsScreen>(*harness.container);
    screen->show();
    ErrorView *error = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (error = screen->findChild<ErrorView *>()) && error->isVisible(); }));
    // An empty status is still a valid one: both configs fall back to their defaults and the cards
    // appear. It has to be in place before the retry is clicked.
    routeStatus({});
    auto *retry = error->findChild<QPushButton *>();
    ASSERT_TRUE(retry);
    retry->click();
    EXPECT_TRUE(test::waitUntil(
        [&] { return screen->trustMeCard() && screen->trustMeCard()->isVisible(); }));
}

} // namespace tavrik::test::integration_settings_test
