/*
 * Drives the real settings screen against the fake site: tiles, their fields and buttons, the
 * cascade card, the failure view and the layout. A test registers replies, starts the session,
 * shows the screen, acts on a tile and then checks both the recorded requests and what the widgets
 * show. Replies arrive through the event loop, so nearly every check waits for a condition or
 * drains events first. The count of list requests is used throughout as the sign of a reload: one
 * for the first load, one more after each successful action. The screen reads through the
 * container, so its data outlives the screen itself.
 */
#include "ai_settings_fixture.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "features/ai_settings/presentation/ai_cascade_card.h"
#include "features/ai_settings/presentation/ai_provider_tile.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "support/debug_log.h"
#include "support/layout_faults.h"
#include "support/requests_settled.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrik::test::ai_settings_screen_test {

using test::FakeReply;
using Repo = AiSettingsRepository;

// Waits until a button of a tile just opened has its laid-out size: the details are laid out
// over some turns of the event loop, through the scroll area that holds them.
bool laidOut(QWidget *button)
{
    // QTest::mouseClick presses the middle of the widget as it is sized at that moment, so a click
    // sent before the layout is done could miss the button.
    return test::waitUntil([button] { return button->size() == button->sizeHint(); });
}

class AiSettingsScreenTest : public test::AiSettingsSiteTest
{
protected:
    // Holds a reference to the container in the base class. Members of the derived class are
    // destroyed first, so the screen is gone before the harness is.
    std::unique_ptr<AiSettingsScreen> screen;

    // Replaces a screen shown earlier. It waits for at least one tile, so it suits replies with a
    // readable, non-empty list; tests of a failed list build the screen themselves. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    AiSettingsScreen &show(QSize size = {760, 900})
    {
        screen = std::make_unique<AiSettingsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->tiles().size() > 0; }));
        test::drainEvents();
        return *screen;
    }

    // Gives null for a provider that has no tile. It looks the tile up anew on each call, which
    // lets a test compare the result with a pointer taken before a reload.
    AiProviderTile *tile(const QString &provider) const
    {
        for (AiProviderTile *shown : screen->tiles())
            if (shown->provider().provider == provider)
                return shown;
        return nullptr;
    }

    // An empty text means that no message bar is up.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    void expectLaidOut(const QString &name) const
    {
        test::expectLaidOut(*screen, "ai-settings-" + name);
    }
};

TEST_F(AiSettingsScreenTest, ListsTilesInTheServersOrderWithTheirStatus)
{
    routeAi();
    start();
    show();
    QStringList order;
    for (AiProviderTile *shown : screen->tiles())
        order.append(shown->provider().provider);
    EXPECT_EQ(order, (QStringList{"openai", "groq", "ollama"}));
    // openai passed its last test, groq has no passed test and so shows its model, and ollama is
    // not configured.
    EXPECT_EQ(tile("openai")->statusText(), "Connected");
    EXPECT_EQ(tile("groq")->statusText(), "llama-3.1-8b");
    EXPECT_EQ(tile("ollama")->statusText(), "Not set up");
    // isVisibleTo() asks whether the widget would show if the screen did, so a label inside a
    // closed part counts as hidden without the window having to be on display.
    EXPECT_TRUE(
        tile("openai")->findChild<TextBlock *>("aiDefaultLabel")->isVisibleTo(screen.get()));
    EXPECT_FALSE(tile("groq")->findChild<TextBlock *>("aiDefaultLabel")->isVisibleTo(screen.get()));
    // Collapsed at first.
    EXPECT_FALSE(tile("openai")->modelField()->isVisibleTo(screen.get()));

    // The fields and buttons checked below sit in the details, which would all count as hidden
    // while the tiles are closed.
    for (const char *name : {"openai", "groq", "ollama"})
        tile(name)->setExpanded(true);
    test::drainEvents();
    // Buttons: the default and an unconfigured provider offer no "Use by default".
    EXPECT_FALSE(tile("openai")->useByDefaultButton()->isVisibleTo(screen.get()));
    EXPECT_TRUE(tile("groq")->useByDefaultButton()->isVisibleTo(screen.get()));
    EXPECT_FALSE(tile("ollama")->useByDefaultButton()->isVisibleTo(screen.get()));
    // Being unconfigured disables the test button but does not hide it.
    EXPECT_FALSE(tile("ollama")->testButton()->isEnabled());
    EXPECT_TRUE(tile("groq")->testButton()->isEnabled());
    // The key field, or the local note.
    EXPECT_TRUE(tile("openai")->keyField()->isVisibleTo(screen.get()));
    // The masked key is a placeholder and never the field's text; as text, it would be sent back
    // as a new key on the next save.
    EXPECT_EQ(tile("openai")->keyEdit()->text(), "");
    EXPECT_EQ(tile("openai")->keyEdit()->placeholderText(), "sk-…9f2a");
    EXPECT_EQ(tile("openai")->keyEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(tile("ollama")->keyField()->isVisibleTo(screen.get()));
    EXPECT_TRUE(tile("ollama")->findChild<TextBlock *>("aiRunsLocally")->isVisibleTo(screen.get()));
    EXPECT_TRUE(tile("ollama")->baseUrlField()->isVisibleTo(screen.get()));
    EXPECT_EQ(tile("ollama")->baseUrlField()->text(), "http://10.0.0.5:11434");
    EXPECT_FALSE(tile("groq")->baseUrlField()->isVisibleTo(screen.get()));

    // Capabilities in their colours.
    const StatusColors status = ThemeHost::current().statusColors();
    QStringList lines;
    for (TextBlock *line : tile("openai")->capabilityTexts())
        lines.append(line->text());
    // The fixture builds its capabilities with QJsonObject, which sorts by name: streaming,
    // supports_tools, supports_vision. That is the order received here, with the prefix then
    // dropped from the shown text.
    EXPECT_EQ(lines, (QStringList{"streaming: partial", "tools: yes", "vision: no"}));
    // "partial" is neither yes nor no and takes the warning colour, "yes" the success colour, and
    // "no" the muted text colour rather than an error colour.
    EXPECT_EQ(tile("openai")->capabilityTexts()[0]->resolvedStyle().color, status.warning);
    EXPECT_EQ(tile("openai")->capabilityTexts()[1]->resolvedStyle().color, status.success);
    EXPECT_EQ(tile("openai")->capabilityTexts()[2]->resolvedStyle().color,
              ThemeHost::current().colors().onSurfaceVariant);

    // The cascade, in the order received.
    auto *cascade = screen->findChild<AiCascadeCard *>();
    // The cascade comes with a request of its own, so its steps may arrive later than the tiles
    // that show() waited for.
    ASSERT_TRUE(test::waitUntil([&] { return cascade->steps().size() == 2; }));
    test::drainEvents();
    const auto errors = cascade->findChildren<TextBlock *>("aiCascadeError");
    ASSERT_EQ(errors.size(), 1); // last_ok 1 hides the second's error
    EXPECT_EQ(errors.first()->text(), "Rate limit reached");
    const auto positions = cascade->findChildren<TextBlock *>("aiCascadePosition");
    ASSERT_EQ(positions.size(), 2);
    EXPECT_EQ(positions[1]->text(), "2");
    EXPECT_EQ(cascade->findChildren<StatusChip *>().size(), 1);
}

TEST_F(AiSettingsScreenTest, ShowsCapabilitiesInTheOrderTheServerWroteThem)
{
    routeAi();
    // Sent as raw text because a QJsonObject would sort the names before they left the site. It is
    // registered after routeAi(), so that it replaces the usual list.
    harness.site.on("GET", path(Repo::listPath),
                    FakeReply::raw(200,
                                   R"({"message": {"providers": [{"provider": "openai",
                                       "capabilities": {"vision": "no", "supports_tools": "yes",
                                                        "context": 128000}}]}})",
                                   "application/json"));
    start();
    show();
    tile("openai")->setExpanded(true);
    QStringList lines;
    for (TextBlock *line : tile("openai")->capabilityTexts())
        lines.append(line->text());
    // Sorted names would put context first. The number 128000 is shown as plain digits.
    EXPECT_EQ(lines, (QStringList{"vision: no", "tools: yes", "context: 128000"}));
}

TEST_F(AiSettingsScreenTest, SavingWithoutAKeySendsNoKey)
{
    routeAi();
    start();
    show();
    AiProviderTile *groq = tile("groq");
    groq->setExpanded(true);
    // The spaces around the model are there to be trimmed, as the body below shows; a key, by
    // contrast, is sent untouched.
    groq->modelField()->setText("  llama-3.3-70b ");
    ASSERT_TRUE(laidOut(groq->saveButton()));
    QTest::mouseClick(groq->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::savePath).size() == 1; }));
    // No api_key member at all, rather than an empty one, since nothing was typed into the key
    // field.
    EXPECT_EQ(calls(Repo::savePath).first().body,
              R"({"provider":"groq","enabled":true,"model":"llama-3.3-70b","base_url":""})");
    // One request came from opening the screen and the second is the reload after the save.
    EXPECT_TRUE(test::waitUntil([&] { return calls(Repo::listPath).size() == 2; }));
    EXPECT_TRUE(test::waitUntil([&] { return !groq->isBusy(); }));
}

TEST_F(AiSettingsScreenTest, ATypedKeyIsSentAsTypedClearedAndNeverLogged)
{
    routeAi();
    start();
    show();
    AiProviderTile *openai = tile("openai");
    openai->setExpanded(true);
    test::drainEvents();
    // The spaces are part of the test: they must reach the server and survive a refused save.
    QTest::keyClicks(openai->keyEdit(), " sk-1 ");
    // Not readable through assistive technology.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(openai->keyEdit());
    ASSERT_TRUE(access);
    EXPECT_FALSE(access->text(QAccessible::Value).contains("sk-1"));
    EXPECT_FALSE(access->text(QAccessible::Name).contains("sk-1"));
    EXPECT_FALSE(openai->keyEdit()->toolTip().contains("sk-1"));

    // Refused first: the server's text, the key kept, no reload.
    harness.site.on("POST", path(Repo::savePath),
                    FakeReply::failure(417, "ValidationError", {"Invalid API key format"}));
    {
        // Each attempt has its own log, so a leaked key can be traced to the refused or the
        // accepted save.
        test::DebugLog log;
        QTest::mouseClick(openai->saveButton(), Qt::LeftButton);
        // Checked straight after the click, before the event loop has run: the tile must be busy
        // and its button disabled at once, so that a second click cannot send the save twice.
        EXPECT_TRUE(openai->isBusy());
        EXPECT_FALSE(openai->saveButton()->isEnabled());
        ASSERT_TRUE(test::waitUntil([&] { return !openai->isBusy(); }));
        EXPECT_EQ(snack(), "Invalid API key format");
        EXPECT_EQ(openai->keyEdit()->text(), " sk-1 ");
        // Lets the site settle before counting, as a reload wrongly started by the refusal would
        // otherwise be missed.
        ASSERT_TRUE(test::waitUntilSettled(harness.site));
        EXPECT_EQ(calls(Repo::listPath).size(), 1);
        for (const QString &line : log.lines())
            EXPECT_FALSE(line.contains("sk-1")) << line.toStdString();
    }

    // The key is not typed again: the second attempt sends what the refusal left in the field. Now
    // the save succeeds, so the list reloads and the field is emptied.
    harness.site.on("POST", path(Repo::savePath), FakeReply::message(QJsonValue()));
    {
        test::DebugLog log;
        QTest::mouseClick(openai->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::listPath).size() == 2; }));
        test::drainEvents();
        for (const QString &line : log.lines())
            EXPECT_FALSE(line.contains("sk-1")) << line.toStdString();
    }
    // Takes the last request because the refused attempt is recorded too.
    EXPECT_EQ(calls(Repo::savePath).last().json().value("api_key").toString(), " sk-1 ");
    EXPECT_EQ(openai->keyEdit()->text(), "");
}

TEST_F(AiSettingsScreenTest, UseByDefaultAndTestConnection)
{
    routeAi();
    start();
    show();
    AiProviderTile *groq = tile("groq");
    groq->setExpanded(true);
    // Never saved first: the button sends the model as it stands in the field, trimmed to
    // "llama-x".
    groq->modelField()->setText(" llama-x ");
    ASSERT_TRUE(laidOut(groq->useByDefaultButton()));
    QTest::mouseClick(groq->useByDefaultButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::setDefaultPath).size() == 1; }));
    EXPECT_EQ(calls(Repo::setDefaultPath).first().body, R"({"provider":"groq","model":"llama-x"})");
    // Waiting for the tile to be idle as well as for the reload keeps the next click from falling
    // into the action before it.
    ASSERT_TRUE(
        test::waitUntil([&] { return calls(Repo::listPath).size() == 2 && !groq->isBusy(); }));

    QTest::mouseClick(groq->testButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return groq->testResult().has_value(); }));
    EXPECT_EQ(calls(Repo::testPath).first().body, R"({"provider":"groq"})");
    // The list still gives groq no last_test_ok, so this text can come just from the tile's own
    // test result, which also has to survive the reload that follows.
    EXPECT_EQ(groq->statusText(), "Connected");
    ASSERT_TRUE(
        test::waitUntil([&] { return calls(Repo::listPath).size() == 3 && !groq->isBusy(); }));

    harness.site.on("POST", path(Repo::testPath), FakeReply::message(QJsonObject{{"ok", false}}));
    QTest::mouseClick(groq->testButton(), Qt::LeftButton);
    // Waits for a result that is not ok; a mere has_value() could already be met by the passed
    // test above.
    ASSERT_TRUE(test::waitUntil([&] { return groq->testResult() && !groq->testResult()->ok; }));
    EXPECT_EQ(groq->statusText(), "Connection failed");
    EXPECT_EQ(groq->statusColor(), ThemeHost::current().statusColors().danger);
}

TEST_F(AiSettingsScreenTest, AReloadAfterAnotherTilesActionKeepsWhatWasTyped)
{
    routeAi();
    start();
    show();
    AiProviderTile *openai = tile("openai");
    // The pointers are kept across the reload on purpose, to prove that the tiles are updated in
    // place and not built anew.
    AiProviderTile *ollama = tile("ollama");
    ollama->setExpanded(true);
    ollama->modelField()->setText("qwen2.5");
    ollama->baseUrlField()->setText("http://10.0.0.9:11434");
    openai->setExpanded(true);
    // Typed but not saved in a second tile, so the reload is checked against the key field as well
    // as the model and address fields.
    QTest::keyClicks(openai->keyEdit(), "typed");
    tile("groq")->setExpanded(true);
    ASSERT_TRUE(laidOut(tile("groq")->saveButton()));
    QTest::mouseClick(tile("groq")->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::listPath).size() == 2; }));
    // The count rises when the request is recorded, which is before its reply has reached the
    // tiles. Without these turns of the event loop, the checks below could pass before the reload
    // had touched anything.
    test::drainEvents(5);
    // The same object, not just a tile for the same provider.
    EXPECT_EQ(tile("ollama"), ollama);
    EXPECT_TRUE(ollama->isExpanded());
    EXPECT_EQ(ollama->modelField()->text(), "qwen2.5");
    EXPECT_EQ(ollama->baseUrlField()->text(), "http://10.0.0.9:11434");
    EXPECT_EQ(openai->keyEdit()->text(), "typed");
}

TEST_F(AiSettingsScreenTest, ALocalProviderSendsItsBaseAddressAndNoKey)
{
    routeAi();
    start();
    show();
    // Never opened: the base address goes with the text it was filled with.
    tile("ollama")->save();
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::savePath).size() == 1; }));
    // The null model from the list goes out as an empty text, and the local provider sends no
    // api_key member.
    EXPECT_EQ(
        calls(Repo::savePath).first().body,
        R"({"provider":"ollama","enabled":true,"model":"","base_url":"http://10.0.0.5:11434"})");
}

TEST_F(AiSettingsScreenTest, LeavingAndReopeningSendsNoRequest)
{
    routeAi();
    start();
    show();
    // Both loads have to be under way before the screen goes, otherwise the cascade could be asked
    // for first by the reopened screen and the counts would prove nothing.
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::cascadePath).size() == 1; }));
    // Destroys the screen while the container lives on in the harness. The reopened screen fills
    // its tiles from the values kept there, so both counts stay at one.
    screen.reset();
    test::drainEvents();
    show();
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls(Repo::listPath).size(), 1);
    EXPECT_EQ(calls(Repo::cascadePath).size(), 1);
}

TEST_F(AiSettingsScreenTest, FailuresShowTheFailureView)
{
    struct Case
    {
        FakeReply reply;
        QString title;
    };
    // A refusal by the server gets a title about access. A list that arrives but has "true" as
    // text for a flag cannot be read, and ends in the general title instead of a partly filled
    // screen.
    const Case cases[] = {
        {FakeReply::failure(403, "PermissionError", {"Not permitted"}),
         "You don't have access to this."},
        {FakeReply::message(QJsonObject{
             {"providers", QJsonArray{QJsonObject{{"provider", "x"}, {"configured", "true"}}}}}),
         "Something went wrong."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        harness.site.on("GET", path(Repo::listPath), c.reply);
        // The container is started in the first pass and reused in the second, where the
        // invalidation is needed to drop the failure kept from the first reply.
        if (!harness.container)
            start();
        harness.container->invalidate(aiProvidersProvider);
        // show() is no use here, as it expects tiles to appear.
        screen = std::make_unique<AiSettingsScreen>(*harness.container);
        screen->show();
        ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<ErrorView *>(); }));
        EXPECT_TRUE(screen->tiles().isEmpty());
        EXPECT_EQ(screen->findChild<ErrorView *>()->title()->text(), c.title);
        // With the list failed there is no cascade card at all, unlike a failed cascade, which
        // leaves a hidden one.
        EXPECT_FALSE(screen->findChild<AiCascadeCard *>());
    }
}

TEST_F(AiSettingsScreenTest, ADroppedConnectionOffersToTryAgain)
{
    routeAi();
    // Comes after routeAi() to replace just the list; the other methods keep answering.
    harness.site.on("GET", path(Repo::listPath), FakeReply::drop());
    start();
    screen = std::make_unique<AiSettingsScreen>(*harness.container);
    screen->resize(760, 700);
    screen->show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<ErrorView *>(); }));
    auto *error = screen->findChild<ErrorView *>();
    EXPECT_EQ(error->title()->text(), "No connection to the server.");
    ASSERT_TRUE(error->primaryButton());
    // The working replies must be back before the button is pressed, since the press starts the
    // new request. All three tiles then appear without the screen being built again.
    routeAi();
    error->primaryButton()->click();
    EXPECT_TRUE(test::waitUntil([&] { return screen->tiles().size() == 3; }));
}

// In Russian, both themes, narrow and wide, with the tiles closed and open: nothing cut, outside
// its parent, scrolling sideways or faint.
TEST_F(AiSettingsScreenTest, TheTilesFitBothWidthsInBothThemesClosedAndOpen)
{
    routeAi();
    start("ru");
    // Light runs first because the loop installs the dark theme but never goes back to the light
    // one.
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(700, 1400), QSize(1280, 1400)}) {
            if (dark)
                ThemeHost::instance().install(AppTheme::dark());
            show(size);
            // The card's steps change the height of the page, so the layout is not judged until
            // both are in.
            ASSERT_TRUE(test::waitUntil(
                [&] { return screen->findChild<AiCascadeCard *>()->steps().size() == 2; }));
            // Gives names such as "light-700-collapsed", which tell the theme, width and state of
            // a failed check.
            const QString name =
                QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(size.width());
            expectLaidOut(name + "-collapsed");
            for (AiProviderTile *shown : screen->tiles())
                shown->setExpanded(true);
            expectLaidOut(name + "-expanded");
        }
    }
}

TEST_F(AiSettingsScreenTest, AnEmptyOrFailedCascadeShowsNoCard)
{
    const test::FakeReply replies[] = {
        test::FakeReply::message(QJsonArray{}),
        test::FakeReply::failure(500, "Exception"),
    };
    routeAi();
    start();
    for (const test::FakeReply &reply : replies) {
        harness.site.on("GET", path(Repo::cascadePath), reply);
        // Drops the cascade kept from the pass before, so that the new reply is asked for.
        harness.container->invalidate(aiCascadeProvider);
        // Earlier passes leave their requests recorded, so the wait looks for a rise above this
        // number and not for a fixed count.
        const int asked = calls(Repo::cascadePath).size();
        show();
        ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::cascadePath).size() > asked; }));
        // The request has been seen but its reply may still be on the way; the card is checked
        // after some more turns.
        test::drainEvents(5);
        auto *cascade = screen->findChild<AiCascadeCard *>();
        // The card exists but stays hidden, both for an empty list and for a failed request.
        // Neither case touches the tiles or brings up the failure view, because the cascade is an
        // extra beside the list.
        ASSERT_TRUE(cascade);
        EXPECT_FALSE(cascade->isVisible());
        EXPECT_EQ(screen->tiles().size(), 3);
        EXPECT_FALSE(screen->findChild<ErrorView *>());
    }
}

} // namespace tavrik::test::ai_settings_screen_test
