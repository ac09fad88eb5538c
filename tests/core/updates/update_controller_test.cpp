#include "core/updates/update_controller.h"

#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/app_info.h"
#include "core/updates/update_platform.h"
#include "core/updates/update_repository.h"
#include "support/fake_clock.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"
#include "update_printers.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;
using tavrik::test::awaitTask;
using tavrik::test::drainEvents;
using tavrik::test::FakeReply;
using tavrik::test::FakeSite;
using tavrik::test::waitUntil;

namespace {

const QString updateMethod = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.updates.latest");

// What the controller asked of the desktop.
struct DesktopRecord
{
    // When false, the downloads folder is reported as absent and the application folder has to
    // serve instead.
    bool hasDownloads = true;
    // The answer given for every local path handed over; false stands for a desktop that has no
    // program for it.
    bool opens = true;
    QStringList opened;
    QList<QUrl> browsed;
};

// Each test gets its own sites, folders and record. Most tests call startChecked() to have the
// first check behind them, then act through controllerOf() and look at the result through
// stateOf().
class UpdateControllerTest : public ::testing::Test
{
protected:
    FakeSite server;
    // HTTPS, unlike the application server, because packages are refused over plain HTTP.
    FakeSite downloads{FakeSite::Transport::Https};
    QTemporaryDir downloadsFolder;
    QTemporaryDir applicationFolder;
    // Shared with the functions of the fake desktop, so a test can change the answers or read the
    // record after the container is built.
    std::shared_ptr<DesktopRecord> desktop = std::make_shared<DesktopRecord>();
    const QByteArray package = QByteArray(10000, 'z');
    std::optional<Session> session; // unknown until a test sets it

    UpdateControllerTest()
    {
        // Serves the package under any file name; a test that needs a broken or partial transfer
        // registers a reply for the exact path.
        downloads.on("GET", QStringLiteral("/files/*"), FakeReply::raw(200, package));
        offer(false);
    }

    // The server's answer: build 7 at a package of the download host.
    void offer(bool mandatory, const QString &file = QStringLiteral("app.zip"))
    {
        server.on(
            "GET", updateMethod,
            FakeReply::message(QJsonObject{{QStringLiteral("available"), true},
                                           {QStringLiteral("version"), QStringLiteral("1.2.0")},
                                           {QStringLiteral("build"), 7},
                                           {QStringLiteral("url"), packageUrl(file)},
                                           {QStringLiteral("mandatory"), mandatory}}));
    }

    void offerNothing()
    {
        server.on("GET", updateMethod,
                  FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    }

    QString packageUrl(const QString &file) const
    {
        return downloads.url() + QStringLiteral("/files/") + file;
    }

    // The functions copy the folder paths and share the record, so they hold no pointer to the
    // fixture itself.
    UpdatePlatform fakeDesktop() const
    {
        return {
            .downloadsFolder = [record = desktop,
                                folder = downloadsFolder.path()]() -> std::optional<QString> {
                if (!record->hasDownloads)
                    return std::nullopt;
                return folder;
            },
            .applicationFolder = [folder = applicationFolder.path()] { return folder; },
            .openLocal =
                [record = desktop](const QString &path) {
                    record->opened.append(path);
                    return record->opens;
                },
            .openUrl =
                [record = desktop](const QUrl &url) {
                    record->browsed.append(url);
                    return true;
                },
        };
    }

    std::unique_ptr<Container> start(std::vector<Override> extra = {})
    {
        // The session is handed over as it stands at this moment, so a test assigns it before
        // calling start().
        std::vector<Override> overrides{
            appConfigProvider.overrideWithValue(AppConfig{server.url(), QStringLiteral("prod"),
                                                          downloads.hostAndPort(), QString()}),
            appInfoProvider.overrideWithValue(AppInfo{QStringLiteral("1.0.0"), 6}),
            updatePlatformProvider.overrideWithValue(fakeDesktop()),
            sessionValueProvider.overrideWithValue(session)};
        // The caller's overrides are appended to the standard ones.
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        return std::make_unique<Container>(std::move(overrides));
    }

    // Reads the controller, which starts the first check, and waits for that check.
    std::unique_ptr<Container> startChecked(std::vector<Override> extra = {})
    {
        auto container = start(std::move(extra));
        container->read(updateControllerProvider);
        // The build number is empty in the initial state and is filled in with the check's result,
        // so its presence marks the end of the first check. A bare isChecking test could pass
        // before the check had even begun.
        EXPECT_TRUE(waitUntil(
            [&] { return container->read(updateControllerProvider).currentBuild.has_value(); }));
        return container;
    }

    static UpdateState stateOf(Container &container)
    {
        return container.read(updateControllerProvider);
    }

    static UpdateController &controllerOf(Container &container)
    {
        return container.notifier(updateControllerProvider);
    }

    QStringList downloadedFiles() const
    {
        // Only plain, visible files are listed; folders and hidden files do not count.
        return QDir(downloadsFolder.path()).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(UpdateControllerTest, FirstReadChecksAndPublishesTheRelease)
{
    auto container = start();
    // The first read returns the empty state at once; the check it sets off publishes its result
    // later, from the event loop.
    EXPECT_EQ(stateOf(*container), UpdateState{});

    ASSERT_TRUE(waitUntil([&] { return stateOf(*container).currentBuild.has_value(); }));
    const UpdateState state = stateOf(*container);
    EXPECT_EQ(state.available,
              (AppUpdate{"1.2.0", 7, packageUrl(QStringLiteral("app.zip")), "", false}));
    EXPECT_FALSE(state.isChecking);
    EXPECT_EQ(state.currentVersion, QStringLiteral("1.0.0"));
    EXPECT_EQ(state.currentBuild, 6);
    ASSERT_EQ(server.requests().size(), 1);
    // The server is told the running build, 6, and offers build 7.
    EXPECT_EQ(server.requests().first().queryValue(QStringLiteral("build")), QStringLiteral("6"));
}

TEST_F(UpdateControllerTest, AsksTheServerOfTheSessionOnceItIsKnown)
{
    FakeSite sessionServer;
    sessionServer.on("GET", updateMethod,
                     FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    // The session names a different server from the one in the configuration, and the two request
    // counts below show that only the session's server was asked.
    session = Session{sessionServer.url(), std::nullopt};
    auto container = startChecked();

    EXPECT_EQ(stateOf(*container).available, std::nullopt);
    EXPECT_EQ(sessionServer.requests().size(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateControllerTest, CheckShowsItsProgressAndANewVerdictReplacesTheOld)
{
    auto container = startChecked();
    // Set after the first check has finished, so only the next check is held open.
    server.on("GET", updateMethod, FakeReply::stall());

    auto check = controllerOf(*container).check();
    // Read without returning to the event loop: check() must raise the flag before it first waits.
    EXPECT_TRUE(stateOf(*container).isChecking);
    // The request has to reach the server before there is a stalled reply to answer.
    ASSERT_TRUE(waitUntil([&] { return server.stalledCount() == 1; }));
    server.answerStalled(FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    awaitTask(std::move(check));

    EXPECT_FALSE(stateOf(*container).isChecking);
    EXPECT_EQ(stateOf(*container).available, std::nullopt);
}

TEST_F(UpdateControllerTest, DismissLastsUntilAForcedCheck)
{
    auto container = startChecked();
    controllerOf(*container).dismiss();
    EXPECT_TRUE(stateOf(*container).dismissed);

    // An ordinary check finds the same release again and must leave the dismissal in place; only
    // the forced one below brings the notice back.
    awaitTask(controllerOf(*container).check());
    EXPECT_TRUE(stateOf(*container).dismissed);

    awaitTask(controllerOf(*container).check(true));
    EXPECT_FALSE(stateOf(*container).dismissed);
    EXPECT_TRUE(stateOf(*container).available.has_value());
}

TEST_F(UpdateControllerTest, MandatoryUpdateCannotBeDismissed)
{
    // Replaces the optional offer made by the fixture's constructor, before the first check reads
    // it.
    offer(true);
    auto container = startChecked();
    controllerOf(*container).dismiss();
    EXPECT_FALSE(stateOf(*container).dismissed);
}

TEST_F(UpdateControllerTest, FailedCheckIsLoggedAndKeepsWhatWasFound)
{
    auto container = startChecked();
    const auto found = stateOf(*container).available;
    // A second container whose repository cannot be created: the exception must end up in the log
    // and not escape from the read that starts the check.
    auto failing = start(
        {updateRepositoryProvider.overrideWith([](Ref &) -> std::shared_ptr<UpdateRepository> {
            throw std::runtime_error("no repository");
        })});
    // Static because a Qt message handler is a plain function pointer, so its lambda cannot
    // capture a local list. It is cleared first since it outlives a single run of the test.
    static QStringList logged;
    logged.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
    failing->read(updateControllerProvider);
    const bool said = waitUntil([&] { return !logged.isEmpty(); }, 10000);
    // Put back before the assertion, which would leave the test early and keep this handler
    // installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(said);

    EXPECT_EQ(logged, QStringList{QStringLiteral("Update check failed: no repository")});
    EXPECT_FALSE(stateOf(*failing).isChecking);
    EXPECT_EQ(stateOf(*container).available, found);
}

TEST_F(UpdateControllerTest, ACheckNothingAnsweredFailsAndKeepsWhatWasFound)
{
    auto container = startChecked();
    const auto found = stateOf(*container).available;
    ASSERT_TRUE(found);
    // Both places a release can come from are made to answer 404: the server's method and the
    // latest.json of the download host. With only one of them failing, the check could still get
    // an answer.
    server.on("GET", updateMethod, FakeReply::failure(404, QStringLiteral("DoesNotExistError")));
    downloads.on("GET", QStringLiteral("/downloads/latest.json"), FakeReply::raw(404, "Not Found"));
    static QStringList logged;
    logged.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
    // The result says whether any source answered, not whether an update exists: it is false here,
    // and true further down where the server answers that nothing is available.
    const bool checked = awaitTask(controllerOf(*container).check(true));
    qInstallMessageHandler(previous);

    EXPECT_FALSE(checked);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().startsWith("Update check failed: no source answered"))
        << logged.first().toStdString();
    EXPECT_FALSE(stateOf(*container).isChecking);
    EXPECT_EQ(stateOf(*container).available, found);

    // A real answer of "nothing available" clears the earlier find, unlike the failed check above,
    // which kept it.
    offerNothing();
    EXPECT_TRUE(awaitTask(controllerOf(*container).check(true)));
    EXPECT_EQ(stateOf(*container).available, std::nullopt);
}

TEST_F(UpdateControllerTest, DownloadShowsProgressThenOpensTheCompleteArchive)
{
    // The site sends 4560 of the 10,000 bytes and then waits, which gives a progress of exactly
    // 0.456.
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 4560));
    auto container = startChecked();

    auto download = controllerOf(*container).download();
    // Empty progress and zero both count as not started, so the wait ends only when bytes have
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return stateOf(*container).progress.value_or(0) > 0; }));
    EXPECT_DOUBLE_EQ(*stateOf(*container).progress, 0.456);
    EXPECT_EQ(downloadedFiles(), QStringList()) << "nothing under the final name yet";

    downloads.finishPartial();
    awaitTask(std::move(download));

    // The name is built from the offered build, 7, and the extension of the package's address, not
    // from its file name app.zip.
    const QString path = downloadsFolder.filePath(QStringLiteral("tavrik-7.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
    EXPECT_EQ(stateOf(*container).progress, std::nullopt);
    EXPECT_EQ(desktop->opened, QStringList{path});
    EXPECT_TRUE(desktop->browsed.isEmpty());
}

TEST_F(UpdateControllerTest, ExecutableIsShownInItsFolderNeverStarted)
{
    // Only the extension of the offered address differs from the usual case, and it decides what
    // is opened afterwards.
    offer(false, QStringLiteral("setup.exe"));
    auto container = startChecked();

    awaitTask(controllerOf(*container).download());

    EXPECT_EQ(downloadedFiles(), QStringList{QStringLiteral("tavrik-7.exe")});
    // The folder is opened instead of the file, so the user has to start the installer.
    EXPECT_EQ(desktop->opened, QStringList{downloadsFolder.path()});
}

TEST_F(UpdateControllerTest, WithoutDownloadsFolderUsesTheApplicationFolder)
{
    // The fake desktop reads this flag when it is called, so no new platform object is needed.
    desktop->hasDownloads = false;
    auto container = startChecked();

    awaitTask(controllerOf(*container).download());

    EXPECT_TRUE(QFile::exists(applicationFolder.filePath(QStringLiteral("tavrik-7.zip"))));
    EXPECT_EQ(downloadedFiles(), QStringList());
}

TEST_F(UpdateControllerTest, PackageNobodyOpensGoesToTheBrowser)
{
    // The download itself still succeeds; only opening the saved file is turned down, and then the
    // package's own address goes to the browser.
    desktop->opens = false;
    auto container = startChecked();

    awaitTask(controllerOf(*container).download());

    EXPECT_EQ(desktop->browsed, QList<QUrl>{QUrl(packageUrl(QStringLiteral("app.zip")))});
}

TEST_F(UpdateControllerTest, FailedDownloadIsKeptAndARetryClearsIt)
{
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 100));
    auto container = startChecked();

    auto first = controllerOf(*container).download();
    // Cut off once the start of the package has arrived, not merely been sent.
    ASSERT_TRUE(waitUntil([&] { return stateOf(*container).progress.value_or(0) > 0; }));
    downloads.dropPartial();
    // Returns normally although the transfer broke: download() keeps the error as text in the
    // state instead of throwing it.
    awaitTask(std::move(first));
    EXPECT_EQ(stateOf(*container).progress, std::nullopt);
    ASSERT_TRUE(stateOf(*container).failure.has_value());
    EXPECT_TRUE(stateOf(*container).failure->startsWith(QStringLiteral("The download failed")));
    EXPECT_EQ(downloadedFiles(), QStringList());
    EXPECT_TRUE(desktop->opened.isEmpty());

    downloads.on("GET", QStringLiteral("/files/app.zip"), FakeReply::raw(200, package));
    auto retry = controllerOf(*container).download();
    // Checked before the retry is awaited: starting a download must clear the old failure at once,
    // not only when it succeeds.
    EXPECT_EQ(stateOf(*container).failure, std::nullopt);
    awaitTask(std::move(retry));
    EXPECT_EQ(downloadedFiles(), QStringList{QStringLiteral("tavrik-7.zip")});
}

TEST_F(UpdateControllerTest, SecondDownloadIsRefusedWhileOneRuns)
{
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 100));
    auto container = startChecked();

    auto first = controllerOf(*container).download();
    // The first download has to be in flight, with its request already counted, before the second
    // is tried.
    ASSERT_TRUE(waitUntil([&] { return downloads.partialCount() == 1; }));
    // Must return while the first transfer is still held open. The single request counted below
    // shows that the second call never reached the site.
    awaitTask(controllerOf(*container).download());
    downloads.finishPartial();
    awaitTask(std::move(first));

    EXPECT_EQ(downloads.requestsTo(QStringLiteral("/files/app.zip")).size(), 1);
}

TEST_F(UpdateControllerTest, NothingToDownloadWithoutAnUpdate)
{
    offerNothing();
    auto container = startChecked();
    awaitTask(controllerOf(*container).download());
    // With no release there is no address to open either, so the browser record must stay empty.
    controllerOf(*container).openExternalUrl();

    EXPECT_EQ(stateOf(*container).progress, std::nullopt);
    EXPECT_TRUE(downloads.requestsTo(QStringLiteral("/files/*")).isEmpty());
    EXPECT_TRUE(desktop->browsed.isEmpty());
}

namespace {

// One container and one fake clock run through all the steps, so each step starts from the time
// and the checks left by the one before it.
TEST_F(UpdateControllerTest, ResumingChecksAtMostOnceAnHourWhileEveryOtherCheckRuns)
{
    // Stands at 09:00 when the first check runs, which is the moment the first hour is counted
    // from.
    test::FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    auto container = startChecked({clock.override()});
    const auto checks = [&] { return server.requestsTo(updateMethod).size(); };
    ASSERT_EQ(checks(), 1) << "the first check at start-up";

    struct Step
    {
        const char *what;
        std::function<void()> act;
        // The running total since start-up, not the number of checks this step adds.
        qsizetype expectedChecks;
    };
    UpdateController &controller = controllerOf(*container);
    const std::vector<Step> steps{
        {"six window activations at once",
         [&] {
             // All six calls fall at the same moment as the start-up check, so none may reach the
             // server.
             for (int i = 0; i < 6; ++i)
                 controller.checkOnResume();
         },
         1},
        {"59 minutes later",
         [&] {
             // 09:59, one minute short of the hour.
             clock.advance(59 * 60 * 1000);
             controller.checkOnResume();
         },
         1},
        {"an hour after the first check",
         [&] {
             // 10:00, exactly 60 minutes after the first check: the limit is inclusive, so a check
             // is due.
             clock.advance(60 * 1000);
             controller.checkOnResume();
         },
         2},
        {"and again at once", [&] { controller.checkOnResume(); }, 2},
        {"the settings' check always runs", [&] { awaitTask(controller.check(true)); }, 3},
        {"30 minutes after the settings' check",
         [&] {
             // 10:30, half an hour after the checks made at 10:00, so resuming stays quiet.
             clock.advance(30 * 60 * 1000);
             controller.checkOnResume();
         },
         3},
        {"a clock set back a day",
         [&] {
             // The time is now earlier than the last check. A negative distance must count as due,
             // or resuming would stay silent until the clock caught up again.
             clock.advance(-24 * 60 * 60 * 1000);
             controller.checkOnResume();
         },
         4},
    };
    for (const Step &step : steps) {
        step.act();
        // A check still running would overlap the next step, so it is waited for first.
        EXPECT_TRUE(waitUntil([&] { return !stateOf(*container).isChecking; })) << step.what;
        // Pending events are worked off before counting, so that a request sent by mistake has the
        // chance to show up in the total.
        drainEvents();
        EXPECT_EQ(checks(), step.expectedChecks) << step.what;
    }
}

} // namespace
