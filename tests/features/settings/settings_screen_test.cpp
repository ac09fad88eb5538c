/*
 * Drives a real settings screen in a window with simulated clicks, then checks what the rows say,
 * where the router stands and what reached the preferences. Each test first prepares replies,
 * session or stored preferences, then builds the container, usually through startChecked, and then
 * calls showScreen, which builds the screen from that container. Clicks go to widgets found by
 * object name, and the results are read back from the same widget tree. Because the screen redraws
 * its update row on later event-loop turns, the tests wait on conditions or drain events before
 * reading it.
 */
#include "features/settings/presentation/settings_screen.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/reduced_motion.h"
#include "core/navigation/router.h"
#include "core/settings/settings_controller.h"
#include "features/updates/presentation/update_banner.h"
#include "features/updates/presentation/update_confirmation_dialog.h"
#include "features/updates/update_screen_fixture.h"
#include "support/find_shown.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrik {
namespace {

using test::awaitTask;
using test::drainEvents;
using test::FakeReply;
using test::waitUntil;

// The screen refers to the container and the router, so both have to outlive it. The window owns
// the screen through its layout and is declared after the router, so it is destroyed first.
class SettingsScreenTest : public test::UpdateScreenTest
{
protected:
    test::ReducedMotion reducedMotion{true};
    // Starts on /settings, so one pop after a pushed link lands back on this location.
    Router router{RouteTable::application(), {}, QStringLiteral("/settings")};
    QWidget window;
    // The window owns the layout, which is why it is created with new and not deleted here; the
    // window member has to be declared above it.
    QVBoxLayout *layout = new QVBoxLayout(&window);
    SettingsScreen *screen = nullptr;

    // Needs a container already built. A test that calls it a second time deletes the old screen
    // first, since the pointer is simply overwritten and the layout would otherwise hold both
    // screens.
    void showScreen()
    {
        window.resize(720, 1400);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new SettingsScreen(*container, router);
        layout->addWidget(screen);
        window.show();
        drainEvents();
    }

    template<typename W> W *find(const QString &name) const { return screen->findChild<W *>(name); }

    // Dereferences the row without a check, so a renamed row crashes the test instead of failing
    // an expectation.
    QString infoValue(const QString &name) const { return find<InfoRow>(name)->value(); }

    // Reads whichever settingsUpdateRow is found first. While an old row still awaits deletion
    // beside its replacement, that can be the outdated one, so callers let pending events run
    // first or pick the visible row themselves.
    QStringList updateRowTexts() const
    {
        QStringList texts;
        for (auto *block :
             find<QWidget>(QStringLiteral("settingsUpdateRow"))->findChildren<TextBlock *>())
            texts << block->text();
        return texts;
    }

    // Finds a radio button by position within its card: index 2 looks for "choice-2". The card
    // name is needed because the theme and language cards number their choices alike.
    QRadioButton *choice(const QString &card, int index) const
    {
        return find<QWidget>(card)->findChild<QRadioButton *>(QStringLiteral("choice-") +
                                                              QString::number(index));
    }

    // Searches the shown widgets instead of the screen's children, and gives null when no dialog
    // is up, which tests use to prove that none opened.
    static UpdateConfirmationDialog *openDialog()
    {
        return test::findShown<UpdateConfirmationDialog>();
    }
};

TEST_F(SettingsScreenTest, EachLinkPushesItsScreenAndBackReturnsHere)
{
    startChecked();
    showScreen();
    const std::pair<const char *, const char *> links[] = {
        {"companyDetailsSettings", "/settings/company"},
        {"warehousesSettings", "/settings/warehouses"},
        {"aiSettings", "/settings/ai"},
        {"integrationSettings", "/settings/integrations"},
        {"channelSettings", "/settings/channels"},
        {"notificationCentre", "/settings/deliveries"},
        {"workInstructions", "/settings/instructions"}};
    // The location is checked after the click and again after the pop, so each row starts from
    // /settings and a wrong route is reported against its own row name.
    for (const auto &[row, route] : links) {
        QWidget *link = find<QWidget>(QString::fromLatin1(row));
        ASSERT_NE(link, nullptr) << row;
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        EXPECT_EQ(router.currentLocation().toString(), QString::fromLatin1(route)) << row;
        EXPECT_TRUE(router.pop()) << row;
        EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/settings")) << row;
    }
}

// The entry names the screen it opens by the screen's own title and subtitle.
TEST_F(SettingsScreenTest, TheInstructionsEntryNamesItsScreenAsTheScreenDoes)
{
    // Stored before the container and the screen exist, so the very first render is already in
    // Russian and no redraw has to be awaited.
    preferences->setString(localeKey, QStringLiteral("ru"));
    startChecked();
    showScreen();
    QStringList texts;
    for (auto *block :
         find<QWidget>(QStringLiteral("workInstructions"))->findChildren<TextBlock *>())
        texts << block->text();
    EXPECT_EQ(texts, (QStringList{"Поручения", "Кого попросили и что он ответил."}));
}

TEST_F(SettingsScreenTest, ConnectionShowsTheServerAndTheRunningVersion)
{
    // The reply is held back, so the first check cannot finish before the spinner is looked for.
    server.on("GET", updateMethod, FakeReply::stall());
    container = std::make_unique<Container>(overrides());
    showScreen();
    // The session is not known yet: the configured server; no check has completed yet.
    EXPECT_EQ(infoValue(QStringLiteral("settingsServer")), server.url());
    EXPECT_EQ(infoValue(QStringLiteral("settingsVersion")), QStringLiteral("prod · 1.0.0 (6)"));
    EXPECT_NE(screen->findChild<CircularProgress *>(), nullptr) << "the first check runs";

    // The screen goes before the container it was built from is replaced. The session changes
    // before overrides() is called, so the new container starts with it.
    delete screen;
    session = Session{QStringLiteral("https://erp.example.kz"), std::nullopt};
    container = std::make_unique<Container>(overrides());
    showScreen();
    EXPECT_EQ(infoValue(QStringLiteral("settingsServer")),
              QStringLiteral("https://erp.example.kz"));

    // An international host, kept in the ASCII form it travels in, reads as it was typed.
    delete screen;
    // Only the host label is decoded for display: xn--80aesi2aj becomes таврик, while the scheme,
    // the .test ending and port 8045 stay as they are.
    session = Session{QStringLiteral("http://xn--80aesi2aj.test:8045"), std::nullopt};
    container = std::make_unique<Container>(overrides());
    showScreen();
    EXPECT_EQ(infoValue(QStringLiteral("settingsServer")),
              QString::fromUtf8("http://таврик.test:8045"));
}

TEST_F(SettingsScreenTest, CheckWithNothingNewerSaysTheLatestIsInstalled)
{
    offerNothing();
    startChecked();
    showScreen();
    EXPECT_EQ(updateRowTexts(), (QStringList{"Check for updates", "Latest version is installed"}));
    expectLaidOut(window, QStringLiteral("settings"));

    // Replaces the earlier reply after the first check has completed, so this press stays in
    // progress long enough to see the button give way to the spinner.
    server.on("GET", updateMethod, FakeReply::stall());
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settingsCheckForUpdates")), Qt::LeftButton);
    // The screen renders the check on a later turn, and the old screen goes after that.
    ASSERT_TRUE(waitUntil([&] {
        return find<QPushButton>(QStringLiteral("settingsCheckForUpdates")) == nullptr &&
               screen->findChild<CircularProgress *>() != nullptr;
    }));

    // The held request must have arrived before it can be answered; a count of exactly one also
    // shows that the press sent a single check.
    ASSERT_TRUE(waitUntil([&] { return server.stalledCount() == 1; }));
    server.answerStalled(FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    // The message shows as the check ends; the button returns with the next render.
    ASSERT_TRUE(waitUntil([&] {
        return AppFeedback::current(screen) != nullptr &&
               find<QPushButton>(QStringLiteral("settingsCheckForUpdates")) != nullptr;
    }));
    // The result of a pressed check is spoken in a message as well as in the row, and with nothing
    // newer no dialog may open.
    EXPECT_EQ(AppFeedback::current(screen)->message(),
              QStringLiteral("Latest version is installed"));
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(SettingsScreenTest, CheckThatNothingAnsweredSaysItFailed)
{
    offerNothing();
    startChecked();
    showScreen();
    // Both places the check asks now answer 404. They are changed after the screen is up, so the
    // row starts from a successful check and has to give up its "latest" wording.
    server.on("GET", updateMethod, FakeReply::failure(404, QStringLiteral("DoesNotExistError")));
    downloads.on("GET", QStringLiteral("/downloads/latest.json"), FakeReply::raw(404, "Not Found"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settingsCheckForUpdates")), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] {
        // The null test comes first because waitUntil polls before any message has been shown.
        return AppFeedback::current(screen) != nullptr &&
               AppFeedback::current(screen)->message() == "Could not check for updates";
    }));
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(downloads.requestsTo(QStringLiteral("/downloads/latest.json")).size(), 1);
    // Nothing answered: the row does not claim the latest is installed. (The screen draws the
    // row anew; the old one goes later.)
    const auto shownRow = [&]() -> QWidget * {
        // A row whose check is still running has no button, so asking for a visible row with one
        // skips both the running state and a hidden leftover.
        for (QWidget *row : screen->findChildren<QWidget *>(QStringLiteral("settingsUpdateRow")))
            if (row->isVisible() && row->findChild<QPushButton *>())
                return row;
        return nullptr;
    };
    const auto rowTexts = [&] {
        QStringList texts;
        if (QWidget *row = shownRow())
            for (auto *block : row->findChildren<TextBlock *>())
                texts << block->text();
        return texts;
    };
    // On failure the texts last seen are printed, joined by a bar, since a timeout alone would not
    // tell which state the row stuck in.
    ASSERT_TRUE(waitUntil([&] {
        return rowTexts() == QStringList({"Check for updates", "Could not check for updates"});
    })) << rowTexts().join('|').toStdString();

    // Answered again: it says so.
    offerNothing();
    // shownRow() cannot be null here: the wait above ended on two texts, which come from a shown
    // row.
    QTest::mouseClick(shownRow()->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] {
        return rowTexts() == QStringList({"Check for updates", "Latest version is installed"});
    })) << rowTexts().join('|').toStdString();
}

TEST_F(SettingsScreenTest, ForcedCheckOffersAPutOffUpdateAgain)
{
    offerNothing();
    startChecked();
    showScreen();
    // Offered after the first check found nothing, so the dialog can come from nothing but the
    // pressed check.
    offer(false);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settingsCheckForUpdates")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    drainEvents();
    EXPECT_EQ(updateRowTexts(),
              (QStringList{"Update 1.2.0 is available", "Version 1.2.0 (build 7)"}));
    QTest::mouseClick(openDialog()->laterButton(), Qt::LeftButton);
    ASSERT_TRUE(state().dismissed);
    expectLaidOut(window, QStringLiteral("settings-update"));

    // The row's button opens the dialog; a forced check undoes the earlier "Later".
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settingsOpenUpdate")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    openDialog()->reject();
    // Run on the controller and awaited instead of pressed, so the state is final when it is read.
    // The argument makes it the forced check that clears dismissed.
    awaitTask(controller().check(true));
    EXPECT_FALSE(state().dismissed);
}

TEST_F(SettingsScreenTest, ThemeChoiceIsAppliedAndStoredAtOnce)
{
    startChecked();
    showScreen();
    EXPECT_TRUE(choice(QStringLiteral("settingsTheme"), 0)->isChecked());
    QTest::mouseClick(choice(QStringLiteral("settingsTheme"), 2), Qt::LeftButton);
    // Read straight after the click with no events drained, which proves that the controller and
    // the store change within the click itself. Only the redrawn radio button is given a turn.
    EXPECT_EQ(container->read(settingsControllerProvider).themeMode, ThemeMode::Dark);
    EXPECT_EQ(preferences->values.value(themeModeKey), QStringLiteral("dark"));
    drainEvents();
    EXPECT_TRUE(choice(QStringLiteral("settingsTheme"), 2)->isChecked());
}

TEST_F(SettingsScreenTest, KazakhSwitchesEveryOpenViewAndDeviceLanguageForgetsTheChoice)
{
    startChecked();
    showScreen();
    // Stands outside the screen but on the same container, so its Kazakh text shows that the
    // language reaches other open views too.
    UpdateBanner banner(*container);
    QTest::mouseClick(choice(QStringLiteral("settingsLanguage"), 2), Qt::LeftButton);
    drainEvents();

    EXPECT_EQ(preferences->values.value(localeKey), QStringLiteral("kk"));
    EXPECT_TRUE(choice(QStringLiteral("settingsLanguage"), 2)->isChecked());
    // The version value has no translatable words and must survive the switch unchanged; the
    // labels are what change.
    EXPECT_EQ(infoValue(QStringLiteral("settingsVersion")), QStringLiteral("prod · 1.0.0 (6)"));
    EXPECT_EQ(find<InfoRow>(QStringLiteral("settingsServer"))->label(), QStringLiteral("Сервер"));
    EXPECT_EQ(updateRowTexts().first(), QStringLiteral("1.2.0 жаңартуы қолжетімді"));
    EXPECT_EQ(banner.findChild<QPushButton *>()->text(), QStringLiteral("Жаңарту"));
    expectLaidOut(window, QStringLiteral("settings-kk"));

    QTest::mouseClick(choice(QStringLiteral("settingsLanguage"), 0), Qt::LeftButton);
    drainEvents();
    // Choosing the device language removes the key instead of storing a value, so later starts
    // follow the device again.
    EXPECT_FALSE(preferences->values.contains(localeKey));
    EXPECT_EQ(find<InfoRow>(QStringLiteral("settingsVersion"))->label(), QStringLiteral("Version"));
}

TEST_F(SettingsScreenTest, ALanguageTheInterfaceLacksReadsAsTheDeviceLanguage)
{
    // A stored code with no matching choice must not leave the card with nothing selected: index 0
    // is checked, 1 to 3 are not, and the labels read in English.
    preferences->setString(localeKey, QStringLiteral("de"));
    startChecked();
    showScreen();
    EXPECT_TRUE(choice(QStringLiteral("settingsLanguage"), 0)->isChecked());
    for (int index = 1; index < 4; ++index)
        EXPECT_FALSE(choice(QStringLiteral("settingsLanguage"), index)->isChecked()) << index;
    EXPECT_EQ(find<InfoRow>(QStringLiteral("settingsVersion"))->label(), QStringLiteral("Version"));
}

} // namespace
} // namespace tavrik
