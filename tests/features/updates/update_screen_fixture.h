/*
 * Base fixture that runs the update state against two fake sites and a recorded desktop. offer()
 * and offerNothing() replace the server's answer, which takes effect at the next check.
 * overrides() ties the fakes to the providers, and startChecked() builds a container from them and
 * waits for the first check. state() and controller() read from that container, so it must exist
 * before either is called.
 */
#pragma once

#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/app_info.h"
#include "core/design/design_fixture.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/updates/update_controller.h"
#include "core/updates/update_platform.h"
#include "support/fake_site.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace tavrik::test {

// What the update download asked of the desktop.
struct DesktopRecord
{
    QStringList opened;
    QList<QUrl> browsed;
};

// A running application's update state against fake sites: the company server answers the
// update method, a TLS site serves the packages, and the desktop is a recording fake.
class UpdateScreenTest : public ThemedTest
{
protected:
    inline static const QString updateMethod =
        QStringLiteral("/api/method/tavrik_ai.tavrik_ai.updates.latest");

    FakeSite server;
    FakeSite downloads{FakeSite::Transport::Https};
    QTemporaryDir downloadsFolder;
    // Shared with the callbacks made in overrides(), so what they record can be read here by the
    // test.
    std::shared_ptr<DesktopRecord> desktop = std::make_shared<DesktopRecord>();
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::optional<Session> session;
    // With 10000 bytes, a partial reply's share is easy to read: 4560 bytes are 45.6 percent.
    const QByteArray package = QByteArray(10000, 'z');
    // Declared after the sites, folder and records it works with, so it is destroyed before them.
    std::unique_ptr<Container> container;

    UpdateScreenTest()
    {
        downloads.on("GET", QStringLiteral("/files/*"), FakeReply::raw(200, package));
        offer(false);
    }

    void offer(bool mandatory, const QString &notes = QStringLiteral("Faster sync.\nNew icons."))
    {
        // Version 1.2.0 and build 7 are both above the installed 1.0.0 and build 6 set in
        // overrides(), so the release is newer by either measure.
        server.on("GET", updateMethod,
                  FakeReply::message(QJsonObject{
                      {QStringLiteral("available"), true},
                      {QStringLiteral("version"), QStringLiteral("1.2.0")},
                      {QStringLiteral("build"), 7},
                      {QStringLiteral("url"), downloads.url() + QStringLiteral("/files/app.zip")},
                      {QStringLiteral("notes"), notes},
                      {QStringLiteral("mandatory"), mandatory}}));
    }

    void offerNothing()
    {
        server.on("GET", updateMethod,
                  FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    }

    std::vector<Override> overrides()
    {
        // The callbacks capture the folder path and the record themselves rather than the fixture.
        // Both folders are the same temporary one, so nothing is written to the user's own
        // downloads.
        const UpdatePlatform platform{
            .downloadsFolder = [folder = downloadsFolder.path()]() -> std::optional<QString> {
                return folder;
            },
            .applicationFolder = [folder = downloadsFolder.path()] { return folder; },
            .openLocal =
                [record = desktop](const QString &path) {
                    record->opened.append(path);
                    return true;
                },
            .openUrl =
                [record = desktop](const QUrl &url) {
                    record->browsed.append(url);
                    return true;
                },
        };
        // The session is empty unless a test sets it before the container is built.
        return {appConfigProvider.overrideWithValue(AppConfig{server.url(), QStringLiteral("prod"),
                                                              downloads.hostAndPort(), QString()}),
                appInfoProvider.overrideWithValue(AppInfo{QStringLiteral("1.0.0"), 6}),
                updatePlatformProvider.overrideWithValue(platform),
                sessionValueProvider.overrideWithValue(session),
                sharedPreferencesProvider.overrideWithValue(
                    std::shared_ptr<PreferencesStore>(preferences)),
                deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})};
    }

    // The container, with the first update check done.
    Container &startChecked()
    {
        container = std::make_unique<Container>(overrides());
        // Read for its effect: the first read creates the controller, and the value is not needed.
        container->read(updateControllerProvider);
        // Waits for the current build because it is filled in even when the server offers nothing.
        // EXPECT is used since ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return state().currentBuild.has_value(); }));
        return *container;
    }

    // Returns a snapshot, so waiting code has to call it again on each try.
    UpdateState state() const { return container->read(updateControllerProvider); }
    UpdateController &controller() const { return container->notifier(updateControllerProvider); }

    QStringList downloadedFiles() const
    {
        return QDir(downloadsFolder.path()).entryList(QDir::Files);
    }

    static void expectLaidOut(QWidget &window, const QString &name)
    {
        // The qualified name reaches the free function; without it this method would call itself.
        // "update-banner" becomes "tavrik-update-banner".
        test::expectLaidOut(window, QStringLiteral("tavrik-") + name);
    }
};

} // namespace tavrik::test
