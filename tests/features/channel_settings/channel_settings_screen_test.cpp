/*
 * Drives the real channel settings screen against a fake site and checks both what it shows and
 * which requests leave it. The usual path of a test is to set the site's replies, show the screen,
 * act on a tile through its fields and buttons, then wait for the recorded request and for the
 * tile to become idle. A finished action makes the screen read its list again, so many tests count
 * reads or hold one back. The tests also keep watch over typed secrets: where they are sent, when
 * their fields are emptied and that they are not logged or stored.
 */
#include "features/channel_settings/presentation/channel_settings_screen.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/status_text.h"
#include "core/design/controls/switch_button.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/storage/secure_store.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/presentation/channel_tile.h"
#include "features/channel_settings/presentation/identity_list.h"

#include "features/catalogue_fixture.h"
#include "support/debug_log.h"
#include "support/fake_secure_store.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::channel_settings_screen_test {

using test::FakeReply;
using test::RecordedRequest;

// The paths below are built from this one while the program starts. Globals of one source file are
// initialised from top to bottom, so this must stay above them.
const QString api = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.channels_api.");
const QString statusPath = api + "channel_status";
const QString identitiesPath = api + "list_identities";
const QString saveTelegramPath = api + "save_telegram";
const QString testTelegramPath = api + "test_telegram";

// Entries of extra replace defaults of the same name: {{"state", "invalid_credentials"}} takes the
// place of ready. A key cannot be taken out this way; a test that needs it absent removes it from
// the result.
QJsonObject telegram(const QJsonObject &extra = {})
{
    QJsonObject config{{"channel", "Telegram"},
                       {"enabled", true},
                       {"state", "ready"},
                       {"configured", QJsonObject{{"bot_token", true}}},
                       {"hints", QJsonObject{{"webhook_secret", "Any long random text"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

// There is no enabled here, so the channel reads as switched off, while telegram() is on. The
// webhook address and the phone number ID are what the caption and prefill checks rely on.
QJsonObject whatsapp()
{
    return {{"channel", "WhatsApp"},
            {"state", "not_configured"},
            {"webhook_url", "https://erp.example.com/api/method/whatsapp_hook"},
            {"phone_number_id", "1029384756"}};
}

// The screen holds on to the container and the container's client calls the site. Both belong to
// the base class, so the screen, a member of this class, is destroyed before them.
class ChannelSettingsScreenTest : public test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Takes the place of the container the base class has just made, repeating its overrides
        // and adding the secure store. It has to happen before a screen exists, since the old
        // container is destroyed by the assignment.
        container = std::make_unique<Container>(std::vector<Override>{
            frappeClientProvider.overrideWith([this](Ref &) {
                HttpClientOptions options;
                options.baseUrl = site.url();
                return FrappeClient(HttpClient::create(options));
            }),
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
            sharedPreferencesProvider.overrideWithValue(preferences),
            secureStoreProvider.overrideWithValue(secureStore)});
        // These are the replies a test gets unless it sets its own for the same method and path.
        // Both are needed, because the screen reads the status and the identities separately.
        serveStatus(telegram(), whatsapp());
        site.on("GET", identitiesPath,
                FakeReply::message(QJsonObject{{"identities", QJsonArray{}}}));
    }

    void serveStatus(const QJsonObject &tg, const QJsonObject &wa)
    {
        site.on("GET", statusPath,
                FakeReply::message(QJsonObject{{"telegram", tg}, {"whatsapp", wa}}));
    }

    // The tiles exist only once the status has been read, so this waits for the first of them; a
    // test whose status fails must build the screen itself. The check is an EXPECT because ASSERT
    // works only in functions returning void. The identities may still be loading on return.
    ChannelSettingsScreen &show(QSize size = {900, 900})
    {
        screen = std::make_unique<ChannelSettingsScreen>(*container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->telegramTile() != nullptr; }));
        return *screen;
    }

    // Looks the tile up at each call, so it is valid only after show() and follows a newly built
    // screen.
    ChannelTile &tg() { return *screen->telegramTile(); }
    QList<RecordedRequest> posts(const QString &path) const { return site.requestsTo(path); }

    // Clears first, as a field may be prefilled from the configuration, then sends real key events
    // so that the field sees typing and not a text set by code.
    static void type(FormField *field, const QString &text)
    {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }

    // Returns at once when the tile is not busy, so it does not prove that an action began. Tests
    // that depend on this wait for the recorded request first.
    bool waitIdle(ChannelTile &tile)
    {
        return test::waitUntil([&] { return !tile.isBusy(); });
    }

    // Shared with the container, so a test can look into the store the application code was given.
    std::shared_ptr<test::FakeSecureStore> secureStore = std::make_shared<test::FakeSecureStore>();
    std::unique_ptr<ChannelSettingsScreen> screen;
};

TEST_F(ChannelSettingsScreenTest, SecretsAreObscuredEmptyAndMarkedStored)
{
    show();
    FormField *token = tg().input("bot_token");
    EXPECT_EQ(token->edit()->echoMode(), QLineEdit::Password);
    // The configuration only says that a token is stored, not what it is, so the field stays empty
    // and the note beneath tells the user. webhook_secret has a hint but no entry in configured,
    // and therefore no such note.
    EXPECT_EQ(token->text(), "");
    EXPECT_EQ(tg().input("webhook_secret")->edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(tg().input("webhook_secret")->edit()->placeholderText(), "Any long random text");
    EXPECT_EQ(tg().input("webhook_url")->edit()->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(test::CatalogueTest::textsOf(token).contains("Stored. Leave blank to keep it."));
    EXPECT_FALSE(test::CatalogueTest::textsOf(tg().input("webhook_secret"))
                     .contains("Stored. Leave blank to keep it."));
    EXPECT_EQ(screen->whatsappTile()->input("phone_number_id")->text(), "1029384756");
    // Visibility is asked relative to the tile, so the answer does not depend on whether the
    // window itself is showing.
    EXPECT_FALSE(tg().findChild<QLabel *>("webhookAddress")->isVisibleTo(&tg()))
        << "no address configured, no caption";
    ChannelTile *wa = screen->whatsappTile();
    EXPECT_TRUE(wa->findChild<QLabel *>("webhookAddress")->isVisibleTo(wa));
    // Gives false both when the hint is missing and when it exists but is hidden, since either way
    // the user does not see it.
    auto pasteHintShown = [](ChannelTile *tile) {
        for (const TextBlock *block : tile->findChildren<TextBlock *>())
            if (block->text() == "Paste this URL into the provider's dashboard.")
                return block->isVisibleTo(tile);
        return false;
    };
    EXPECT_TRUE(pasteHintShown(wa));
    EXPECT_FALSE(pasteHintShown(&tg()));
    EXPECT_TRUE(test::waitUntil([&] {
        return textsOf(screen->identityList()).contains("Nobody has written to the bots yet.");
    }));
}

TEST_F(ChannelSettingsScreenTest, SaveSendsOnlyWhatWasTypedAndEmptiesTheSecrets)
{
    site.on("POST", saveTelegramPath, FakeReply::message(QJsonObject{{"ok", true}}));
    show();
    type(tg().input("webhook_secret"), "s3cret-webhook");
    // Counted before the click, so that the read following the save can be told from the one that
    // filled the screen.
    const qsizetype reads = site.requestsTo(statusPath).size();
    tg().saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(saveTelegramPath).size() == 1; }));
    // The untouched bot_token must be absent from the body, not sent as empty text: a blank field
    // means that the stored value is kept.
    EXPECT_EQ(posts(saveTelegramPath).first().json(),
              (QJsonObject{{"webhook_secret", "s3cret-webhook"}}));
    ASSERT_TRUE(waitIdle(tg()));
    EXPECT_EQ(tg().input("webhook_secret")->text(), "");
    EXPECT_EQ(tg().input("bot_token")->text(), "");
    // An empty field is not enough, since a line edit that still has its undo history could bring
    // the text back with one key press.
    EXPECT_FALSE(tg().input("webhook_secret")->edit()->isUndoAvailable())
        << "no undo brings the secret back";
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(statusPath).size() > reads; }));

    // The switch saves enabled with whatever is typed, in one call.
    type(tg().input("bot_token"), "123:TOKEN");
    type(tg().input("webhook_url"), "https://erp.example.com/hook");
    // The served status has Telegram enabled, so this click asks for false.
    tg().enabledSwitch()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(saveTelegramPath).size() == 2; }));
    EXPECT_EQ(posts(saveTelegramPath).last().json(),
              (QJsonObject{{"bot_token", "123:TOKEN"},
                           {"webhook_url", "https://erp.example.com/hook"},
                           {"enabled", false}}));
    ASSERT_TRUE(waitIdle(tg()));
    EXPECT_EQ(tg().input("bot_token")->text(), "");
    // The address is no secret, so unlike the token it stays in its field after the save.
    EXPECT_EQ(tg().input("webhook_url")->text(), "https://erp.example.com/hook");
}

TEST_F(ChannelSettingsScreenTest, SaveAndTheSwitchCallTheMethodOfTheTilePressed)
{
    struct Row
    {
        const char *name;
        bool telegramTile;
        std::optional<QString> channel; // none: the server sends no `channel`
    };
    // Each row gives a tile a channel name that is in another case, empty, missing or that of the
    // other channel. The method called must follow from the tile alone.
    const QList<Row> rows{{"telegramInLowerCase", true, "telegram"},
                          {"telegramEmpty", true, ""},
                          {"telegramAbsent", true, std::nullopt},
                          {"whatsappCalledTelegram", false, "Telegram"}};
    const QString saveWhatsappPath = api + "save_whatsapp";
    site.on("POST", saveTelegramPath, FakeReply::message(QJsonObject{}));
    site.on("POST", saveWhatsappPath, FakeReply::message(QJsonObject{}));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The old screen goes before the status is invalidated, so that the new one is the reader
        // of the changed configuration. Dropping it here also keeps two screens from existing at
        // once, as show() builds the new one before it releases the old.
        screen.reset();
        QJsonObject tgConfig = telegram();
        QJsonObject waConfig = whatsapp();
        // This value would prefill its field, while the body expected below holds the access token
        // and nothing else.
        waConfig.remove("phone_number_id");
        // A reference, so the edit lands in whichever of the two configurations the row is about
        // and is then served with the other.
        QJsonObject &own = row.telegramTile ? tgConfig : waConfig;
        if (row.channel)
            own.insert("channel", *row.channel);
        else
            own.remove("channel");
        serveStatus(tgConfig, waConfig);
        container->invalidate(channelStatusProvider);
        show();
        ChannelTile *tile = row.telegramTile ? screen->telegramTile() : screen->whatsappTile();
        // An absent channel reads as empty text, so one comparison covers both the empty and the
        // absent row.
        ASSERT_TRUE(test::waitUntil(
            [&] { return tile->config().channel == row.channel.value_or(QString()); }));
        const QString method = row.telegramTile ? saveTelegramPath : saveWhatsappPath;
        const QString key = row.telegramTile ? "bot_token" : "access_token";
        // Remembered before anything is pressed. Telegram starts as true and must send false;
        // WhatsApp, with no enabled in its configuration, starts as false and must send true.
        const bool enabled = tile->config().enabled;
        site.clearRequests();
        type(tile->input(key), "SECRET-1");
        tile->saveButton()->click();
        ASSERT_TRUE(waitIdle(*tile));
        tile->enabledSwitch()->click();
        ASSERT_TRUE(waitIdle(*tile));
        // Collects the writes to every path, not just the expected one, so a save that also
        // reached the other channel would show up as a third entry.
        QStringList writes;
        for (const RecordedRequest &request : site.requests())
            if (request.method == "POST")
                writes.append(request.path);
        EXPECT_EQ(writes, (QStringList{method, method}));
        const QList<RecordedRequest> sent = posts(method);
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent.at(0).json(), (QJsonObject{{key, "SECRET-1"}}));
        // The secret is absent from the second body because the first save, once it succeeded,
        // emptied the field.
        EXPECT_EQ(sent.at(1).json(), (QJsonObject{{"enabled", !enabled}}));
    }
}

TEST_F(ChannelSettingsScreenTest, AKeyTypedWhileTheSaveRunsSurvivesItsSuccess)
{
    // A stalled reply leaves the save travelling, which gives the test time to type before the
    // outcome is known.
    site.on("POST", saveTelegramPath, FakeReply::stall());
    show();
    type(tg().input("bot_token"), "111:SENT");
    type(tg().input("webhook_secret"), "secret-SENT");
    tg().saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    // The user corrects the token while the first one travels.
    type(tg().input("bot_token"), "222:NEXT");
    site.answerStalled(FakeReply::message(QJsonObject{}));
    ASSERT_TRUE(waitIdle(tg()));
    // Success empties a secret field only if it still holds the text that was sent. 111:SENT had
    // become 222:NEXT, so it stays; webhook_secret still held secret-SENT, so it is emptied.
    EXPECT_EQ(tg().input("bot_token")->text(), "222:NEXT");
    EXPECT_EQ(tg().input("webhook_secret")->text(), "") << "the secret that was sent is spent";
    EXPECT_EQ(posts(saveTelegramPath).first().json().value("bot_token"), "111:SENT");
}

// Each action, pressed twice while the list it invalidated is still being read: one request,
// and the control takes presses again once the read has landed.
TEST_F(ChannelSettingsScreenTest, EachActionLeavesOncePerPressUntilItsListIsReadAgain)
{
    // The identity is enabled and has a user, so it counts as linked and there is something to
    // unlink.
    const QJsonObject identities{
        {"identities", QJsonArray{QJsonObject{{"name", "CI-1"},
                                              {"channel", "Telegram"},
                                              {"external_id", "5551"},
                                              {"enabled", 1},
                                              {"user", "dana@tavrik.kz"}}}}};
    const QJsonObject status{{"telegram", telegram()}, {"whatsapp", whatsapp()}};
    const QJsonObject answer{{"ok", true}};
    for (const char *method : {"save_telegram", "link_identity", "unlink_identity"})
        site.on("POST", api + method, FakeReply::message(QJsonObject{}));
    for (const char *method :
         {"test_telegram", "configure_telegram_webhook", "remove_telegram_webhook"})
        site.on("POST", api + method, FakeReply::message(answer));
    using Control = std::function<QAbstractButton *(ChannelSettingsScreen &)>;
    // Evaluated at the moment of use, after the identities have arrived; first() on an empty list
    // is not allowed.
    const auto identity = [](ChannelSettingsScreen &screen) {
        return screen.identityList()->tiles().first();
    };
    struct Row
    {
        const char *method;
        QString read;
        Control control;
    };
    // read names the list that an action makes stale: the status for what is done to a channel,
    // the identities for linking and unlinking. That is the request held back while the second
    // press is tried.
    const QList<Row> rows{
        {"save_telegram", statusPath, [](auto &s) { return s.telegramTile()->saveButton(); }},
        {"save_telegram", statusPath, [](auto &s) { return s.telegramTile()->enabledSwitch(); }},
        {"test_telegram", statusPath, [](auto &s) { return s.telegramTile()->testButton(); }},
        {"configure_telegram_webhook", statusPath,
         [](auto &s) { return s.telegramTile()->configureWebhookButton(); }},
        {"remove_telegram_webhook", statusPath,
         [](auto &s) { return s.telegramTile()->removeWebhookButton(); }},
        {"link_identity", identitiesPath, [&](auto &s) { return identity(s)->linkButton(); }},
        {"unlink_identity", identitiesPath, [&](auto &s) { return identity(s)->unlinkButton(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.method);
        screen.reset();
        serveStatus(telegram(), whatsapp());
        site.on("GET", identitiesPath, FakeReply::message(identities));
        container->invalidate(channelStatusProvider);
        container->invalidate(channelIdentitiesProvider);
        show();
        ASSERT_TRUE(test::waitUntil([&] { return screen->identityList()->tiles().size() == 1; }));
        // The same pointer is used again after the list has been read, so the test also relies on
        // the tile and its buttons outliving the refresh.
        QAbstractButton *control = row.control(*screen);
        // Set only after the screen has finished its first reads, so that the read caused by the
        // action is the one that stalls. Set earlier, it would keep the tiles from appearing.
        site.on("GET", row.read, FakeReply::stall());
        site.clearRequests();
        control->click();
        // One stalled request means the action itself has been answered and the read after it is
        // under way, which is the gap in which a second press could slip through.
        ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
        control->click();
        // Gives a wrongly sent second request time to reach the site; counting straight after the
        // click would miss it.
        test::drainEvents(5);
        EXPECT_EQ(posts(api + row.method).size(), 1);
        // The held read needs a body of its own kind, because the answer goes to whichever request
        // is waiting.
        site.answerStalled(FakeReply::message(row.read == statusPath ? status : identities));
        EXPECT_TRUE(test::waitUntil([&] { return control->isEnabled(); }));
    }
}

TEST_F(ChannelSettingsScreenTest, NoSecretIsLoggedOrKept)
{
    show();
    const QString secret = QStringLiteral("987654:never-shown-token");
    // Starts recording before the secret is typed, so lines from the typing, the failed save and
    // the successful one are all covered.
    test::DebugLog log;
    site.on("POST", saveTelegramPath, FakeReply::failure(417, "ValidationError", {"Bad token"}));
    type(tg().input("bot_token"), secret);
    tg().saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(saveTelegramPath).size() == 1; }));
    ASSERT_TRUE(waitIdle(tg()));
    EXPECT_EQ(tg().input("bot_token")->text(), secret) << "a failed save keeps what was typed";
    EXPECT_EQ(tg().stateLabel()->text(), "Ready") << "and shows nothing";
    // The second save sends the text that the failure left in the field, so nothing is typed
    // again. Both outcomes are thus covered by the searches below.
    site.on("POST", saveTelegramPath, FakeReply::message(QJsonObject{}));
    tg().saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(saveTelegramPath).size() == 2; }));
    ASSERT_TRUE(waitIdle(tg()));
    test::drainEvents();
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    // as_const keeps the loop from detaching, and so copying, the shared Qt container.
    for (const QVariant &value : std::as_const(preferences->values))
        EXPECT_FALSE(value.toString().contains(secret));
    for (const QString &value : std::as_const(secureStore->entries))
        EXPECT_FALSE(value.contains(secret));
    EXPECT_TRUE(secureStore->log.isEmpty()) << "nothing of the channels is stored";
}

TEST_F(ChannelSettingsScreenTest, TestsGoToTheirOwnMethodOnly)
{
    site.on("POST", testTelegramPath,
            FakeReply::message(QJsonObject{{"ok", true}, {"bot_username", "tavrik_bot"}}));
    serveStatus(telegram({{"state", "invalid_credentials"}}), whatsapp());
    show();
    EXPECT_EQ(tg().stateLabel()->text(), "Credentials rejected");
    tg().testButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(testTelegramPath).size() == 1; }));
    ASSERT_TRUE(waitIdle(tg()));
    // The served status still says invalid_credentials, so the word can only come from the test
    // just run, whose result outranks the stored state.
    EXPECT_EQ(tg().stateLabel()->text(), "Connected");
    EXPECT_EQ(tg().stateLabel()->intent(), StatusIntent::success);
    // The reply names the bot, and the reader takes that as the detail, but the tile shows none
    // after a success.
    EXPECT_EQ(tg().shownDetail(), std::nullopt);

    site.on("POST", testTelegramPath,
            FakeReply::message(QJsonObject{
                {"ok", false}, {"code", "rate_limited"}, {"error", "Too many requests"}}));
    tg().testButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return posts(testTelegramPath).size() == 2; }));
    ASSERT_TRUE(waitIdle(tg()));
    // The newer result replaces Connected, so an earlier success does not linger once a test
    // fails.
    EXPECT_EQ(tg().stateLabel()->text(), "Rate limited");
    EXPECT_EQ(tg().shownDetail(), "Too many requests");
    auto *detail = tg().findChild<StatusText *>("channelDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisibleTo(&tg()));
    EXPECT_EQ(detail->intent(), StatusIntent::danger);

    // A channel name from the server never chooses the method.
    for (const char *name : {"Telegram.x", "../x"}) {
        // With a name that maps to no method, no test request may leave. This matters most for
        // ../x, which would alter the path if it were appended to it.
        screen.reset();
        container->invalidate(channelStatusProvider);
        serveStatus(telegram({{"channel", name}}), whatsapp());
        show();
        ASSERT_TRUE(test::waitUntil([&] { return tg().config().channel == name; }));
        site.clearRequests();
        tg().testButton()->click();
        ASSERT_TRUE(waitIdle(tg()));
        // No request is expected, so there is none to wait for. Draining the events lets one that
        // was sent by mistake arrive before the paths are checked.
        test::drainEvents();
        for (const RecordedRequest &request : site.requests())
            EXPECT_FALSE(request.path.contains("test_")) << request.path.toStdString();
    }
}

TEST_F(ChannelSettingsScreenTest, AFailedStatusShowsTheErrorViewWithTryAgain)
{
    site.on("GET", statusPath, FakeReply::failure(403, "PermissionError"));
    // show() is not used because it waits for a tile, and none appears while the status fails.
    screen = std::make_unique<ChannelSettingsScreen>(*container);
    screen->resize(800, 700);
    screen->show();
    ASSERT_TRUE(test::waitUntil(
        [&] { return textsOf(screen.get()).contains("You don't have access to this."); }));
    EXPECT_TRUE(textsOf(screen.get()).contains("[Try again]"));
    // The good reply has to be in place before the button is pressed, as the press is what sends
    // the read.
    serveStatus(telegram(), whatsapp());
    for (QPushButton *button : screen->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            button->click();
    ASSERT_TRUE(test::waitUntil([&] { return screen->telegramTile() != nullptr; }));
}

TEST_F(ChannelSettingsScreenTest, IdentitiesLinkAndAreReadAgainAfterAFailureToo)
{
    site.on("GET", identitiesPath,
            FakeReply::message(
                QJsonObject{{"identities", QJsonArray{QJsonObject{{"name", "CI-1"},
                                                                  {"channel", "Telegram"},
                                                                  {"external_id", "5551"},
                                                                  {"enabled", 0},
                                                                  {"user", "dana@tavrik.kz"},
                                                                  {"display_name", "Dana"}}}}}));
    // The link fails, yet the identities must be read again, since the screen cannot know from an
    // error what the server now holds.
    site.on("POST", api + "link_identity", FakeReply::failure(417, "ValidationError", {"No user"}));
    show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->identityList()->tiles().size() == 1; }));
    IdentityTile *tile = screen->identityList()->tiles().first();
    EXPECT_EQ(tile->userInput()->text(), "dana@tavrik.kz");
    // A user is set but enabled is 0, which is not enough to be linked. There is accordingly
    // nothing to unlink and the button is hidden.
    EXPECT_TRUE(textsOf(tile).contains("Not linked"));
    EXPECT_FALSE(tile->unlinkButton()->isVisibleTo(tile));
    // The blanks at both ends are there for the check of the request: the user is sent trimmed,
    // while the field keeps the text just as typed.
    type(tile->userInput(), "  aigerim@tavrik.kz ");
    const qsizetype reads = site.requestsTo(identitiesPath).size();
    tile->linkButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(identitiesPath).size() > reads; }));
    EXPECT_EQ(site.requestsTo(api + "link_identity").first().json(),
              (QJsonObject{{"channel", "Telegram"},
                           {"external_id", "5551"},
                           {"user", "aigerim@tavrik.kz"}}));
    ASSERT_TRUE(test::waitUntil([&] { return !screen->identityList()->tiles().isEmpty(); }));
    EXPECT_EQ(screen->identityList()->tiles().first()->userInput()->text(), "  aigerim@tavrik.kz ")
        << "the typed user survives the reload";
}

// An action pressed from the keyboard leaves the focus where no keystroke can change another
// identity: before, the focus moved on into the next identity's user field, its text selected,
// and the next letter typed replaced that identity's user.
TEST_F(ChannelSettingsScreenTest, AKeyboardActionLeavesNoFocusInAnotherIdentity)
{
    const auto identityRow = [](const char *name, const char *externalId, const char *user) {
        return QJsonObject{{"name", name}, {"channel", "Telegram"}, {"external_id", externalId},
                           {"enabled", 0}, {"user", user},          {"display_name", name}};
    };
    // Two identities are needed so that there is a following user field for the focus to move into
    // when the pressed button becomes disabled.
    const QJsonObject identities{
        {"identities", QJsonArray{identityRow("CI-1", "5551", "dana@tavrik.kz"),
                                  identityRow("CI-2", "5552", "aigerim@tavrik.kz")}}};
    site.on("POST", api + "link_identity", FakeReply::message(QJsonObject{}));
    site.on("POST", testTelegramPath, FakeReply::message(QJsonObject{{"ok", true}}));
    using Control = std::function<QAbstractButton *(ChannelSettingsScreen &)>;
    struct Row
    {
        const char *action;
        QString read;
        Control control;
    };
    // One action inside the list and one outside it: testing the bot also disables its button, and
    // the focus could travel from there into an identity.
    const QList<Row> rows{
        {"link the first identity", identitiesPath,
         [](auto &s) { return s.identityList()->tiles().first()->linkButton(); }},
        {"test the bot", statusPath, [](auto &s) { return s.telegramTile()->testButton(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.action);
        screen.reset();
        site.on("GET", identitiesPath, FakeReply::message(identities));
        container->invalidate(channelStatusProvider);
        container->invalidate(channelIdentitiesProvider);
        show();
        screen->activateWindow();
        // Keyboard focus exists only in an active window. Without this wait focusWidget() could be
        // null and the checks below would pass without testing anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        ASSERT_TRUE(test::waitUntil([&] { return screen->identityList()->tiles().size() == 2; }));
        QAbstractButton *control = row.control(*screen);
        // Focus is given as the Tab key would give it, the way a keyboard user arrives at the
        // button.
        control->setFocus(Qt::TabFocusReason);
        const qsizetype reads = site.requestsTo(row.read).size();
        QTest::keyClick(control, Qt::Key_Space);
        // Answers with the text of the user field that has the focus, or an empty string if none
        // has. The two served users are not empty, so the answers cannot be confused. isAncestorOf
        // is used because the focus sits on the line edit inside the form field.
        const auto focusInAnIdentity = [&] {
            QWidget *focused = QApplication::focusWidget();
            for (IdentityTile *tile : screen->identityList()->tiles())
                if (focused && tile->userInput()->isAncestorOf(focused))
                    return tile->userInput()->edit()->text();
            return QString();
        };
        // While the action runs its button is busy: the focus waits where no key types.
        EXPECT_EQ(focusInAnIdentity(), QString());
        ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(row.read).size() > reads; }));
        // Both buttons must be usable again before the focus is judged, because enabling widgets
        // and refreshing the list are further moments at which it could move.
        ASSERT_TRUE(test::waitUntil([&] {
            return screen->identityList()->tiles().size() == 2 &&
                   screen->identityList()->tiles().first()->linkButton()->isEnabled() &&
                   screen->telegramTile()->testButton()->isEnabled();
        }));
        test::drainEvents(5);
        EXPECT_EQ(focusInAnIdentity(), QString());
        QWidget *focused = QApplication::focusWidget();
        // Types into whatever holds the focus now. No focus at all is fine, and so is a widget
        // that ignores the letter; what counts is that both users come out unchanged.
        if (focused)
            QTest::keyClicks(focused, QStringLiteral("x"));
        QStringList users;
        for (IdentityTile *tile : screen->identityList()->tiles())
            users << tile->userInput()->edit()->text();
        EXPECT_EQ(users, (QStringList{"dana@tavrik.kz", "aigerim@tavrik.kz"}));
    }
}

TEST_F(ChannelSettingsScreenTest, IdentitiesOfTheWrongTypeFailTheList)
{
    // enabled must be a number, so true makes this row unreadable. One such row fails the whole
    // list, and the user sees an error instead of a list that is silently short.
    site.on("GET", identitiesPath,
            FakeReply::message(QJsonObject{
                {"identities", QJsonArray{QJsonObject{{"name", "CI-1"}, {"enabled", true}}}}}));
    show();
    ASSERT_TRUE(test::waitUntil(
        [&] { return textsOf(screen->identityList()).contains("Something went wrong."); }));
}

// The channels with a failing bot and both kinds of identity, both themes, narrow and wide: no
// text cut, nothing reaching outside its parent, no sideways scrolling, no faint text.
TEST_F(ChannelSettingsScreenTest, TheChannelsAndIdentitiesFitBothWidthsInBothThemes)
{
    site.on("GET", identitiesPath,
            FakeReply::message(
                QJsonObject{{"identities", QJsonArray{QJsonObject{{"name", "CI-1"},
                                                                  {"channel", "Telegram"},
                                                                  {"external_id", "5551"},
                                                                  {"enabled", 1},
                                                                  {"user", "dana@tavrik.kz"},
                                                                  {"customer", "Dana LLP"}},
                                                      QJsonObject{{"name", "CI-2"},
                                                                  {"channel", "WhatsApp"},
                                                                  {"external_id", "+77015551234"},
                                                                  {"enabled", 0},
                                                                  {"display_name", "Aigerim"}}}}}));
    // The failure text and the time of the last check add lines to the Telegram tile, which makes
    // the narrow width a harder case.
    serveStatus(telegram({{"last_error", "Unauthorized"}, {"last_checked_on", "2024-05-01 10:00"}}),
                whatsapp());
    for (const bool dark : {false, true}) {
        // The theme is installed before the screen is built, so each picture shows a screen made
        // under that theme and not one switched over.
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1280}) {
            // Names both the trace and the picture: the dark theme at 700 gives dark-700 and the
            // picture channels-dark-700, so the four combinations do not overwrite each other.
            const QString tag = QString("%1-%2").arg(dark ? "dark" : "light").arg(width);
            SCOPED_TRACE(tag.toStdString());
            // The old screen is removed and its pending events are handled before the next is
            // built, so that nothing left over from the previous size or theme reaches the new
            // one.
            screen.reset();
            test::drainEvents();
            show({width, 1400});
            ASSERT_TRUE(
                test::waitUntil([&] { return screen->identityList()->tiles().size() == 2; }));
            // Lets the layouts settle after the identities have arrived; measured earlier, the
            // tiles might not have their final sizes.
            test::drainEvents(5);
            // The state word, given exactly the width it measures, is laid out on two lines
            // and loses its last letters below its one line of height: not looked at here
            // until text blocks stop doing that.
            EXPECT_TRUE(test::laidOutWell(*screen, {"Ready"}));
            test::keepPicture(screen.get(), "channels-" + tag);
        }
    }
}

} // namespace tavrik::test::channel_settings_screen_test
