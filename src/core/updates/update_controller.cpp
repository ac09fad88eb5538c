/*
 * Runs the update flow: asks the repository for a newer release, downloads its package and opens
 * it, with one UpdateState showing how far it got. build schedules the first check and
 * checkOnResume repeats it once enough time has passed; download hands over to downloadAndOpen,
 * which turns to the package's address when the local file or folder does not open. The coroutines
 * guard themselves with a QPointer and ask alive after a wait, before they touch the state again.
 */
#include "core/updates/update_controller.h"

#include "core/auth/session_controller.h"
#include "core/config/app_info.h"
#include "core/logging/describe_error.h"
#include "core/time/clock_provider.h"
#include "core/updates/package_download.h"
#include "core/updates/update_package.h"
#include "core/updates/update_platform.h"
#include "core/updates/update_repository.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace tavrik {

namespace {

// The controller may be destroyed or go inactive while a coroutine waits. The pointer is tested
// first, as isActive needs a living object.
bool alive(const QPointer<UpdateController> &self)
{
    return self && self->isActive();
}

} // namespace

UpdateState UpdateController::build(Ref &ref)
{
    // The first check starts once the container has taken the initial state, and counts from
    // now: the window activated meanwhile (as the shell comes up) is no return to the foreground
    // that would ask again.
    m_lastCheckStarted = ref.read(clockProvider)();
    // With this as the context, the call is dropped if the controller is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, this, [this] { check(); });
    return {};
}

QCoro::Task<bool> UpdateController::check(bool force)
{
    QPointer self(this);
    // Noted at the start, so a check that fails also holds back the next one on resume.
    m_lastCheckStarted = ref().read(clockProvider)();
    try {
        const AppInfo info = ref().read(appInfoProvider);
        // A forced check brings a dismissed update back; an ordinary one passes no value for the
        // flag.
        setState(state().copyWith({.dismissed = force ? std::optional(false) : std::nullopt,
                                   .isChecking = true,
                                   .clearFailure = true}));
        const auto repository = ref().read(updateRepositoryProvider);
        const std::optional<AppUpdate> found =
            co_await repository->check(info.buildNumber, sessionServer());
        if (!alive(self))
            co_return false;
        // clearAvailable is raised exactly when nothing was found, because an empty `available`
        // alone looks the same as one not given.
        setState(state().copyWith({.available = found,
                                   .isChecking = false,
                                   .currentVersion = info.version,
                                   .currentBuild = info.buildNumber,
                                   .checkFailed = false,
                                   .clearAvailable = !found}));
        co_return true;
    } catch (...) {
        const QString reason = describeError(std::current_exception());
        qDebug().noquote() << "Update check failed: " + reason;
        if (alive(self))
            self->setState(self->state().copyWith({.isChecking = false, .checkFailed = true}));
    }
    co_return false;
}

void UpdateController::checkOnResume()
{
    const QDateTime now = ref().read(clockProvider)();
    // With no check noted yet, -1 passes the test below and a check starts.
    const qint64 since = m_lastCheckStarted.isValid() ? m_lastCheckStarted.msecsTo(now) : -1;
    // A clock set back (since < 0) counts as time gone by.
    if (since >= 0 && since < resumeCheckIntervalMs)
        return;
    check();
}

std::optional<QString> UpdateController::sessionServer()
{
    // Read, not watched: a new session must not rebuild the controller and its state.
    if (const std::optional<Session> session = ref().read(sessionValueProvider))
        return session->serverUrl;
    return std::nullopt;
}

QCoro::Task<> UpdateController::download()
{
    // A progress value doubles as the mark of a running download. It is set to 0.0 before the
    // first wait, so a second request made meanwhile returns here.
    const UpdateState current = state();
    if (!current.available || current.progress)
        co_return;
    setState(current.copyWith({.progress = 0.0, .clearFailure = true}));
    co_await downloadAndOpen(*current.available);
}

// Takes the update by value, so a check that replaces the one in the state does not alter this
// download.
QCoro::Task<> UpdateController::downloadAndOpen(AppUpdate update)
{
    QPointer self(this);
    try {
        const UpdatePlatform platform = ref().read(updatePlatformProvider);
        std::optional<QString> folder;
        try {
            folder = platform.downloadsFolder();
        } catch (...) {
            // No Downloads folder to be had: the application's own folder takes the package.
        }
        if (!folder)
            folder = platform.applicationFolder();
        const QString path = *folder + QLatin1Char('/') + packageFileName(update.build, update.url);
        // Named, not a temporary of the co_await: g++ 12 destroys such a lambda twice when the
        // awaited task throws.
        const DownloadProgress onProgress = [self](qint64 received, qint64 total) {
            // An unknown total arrives as -1 and leaves the progress as it was. The cast comes
            // before the division: 5 of 20 bytes gives 0.25, where whole numbers would give 0.
            if (alive(self) && total > 0)
                self->setState(self->state().copyWith({.progress = double(received) / total}));
        };
        co_await downloadPackage(QUrl(update.url), path, onProgress);
        if (!alive(self))
            co_return;
        setState(state().copyWith({.clearProgress = true}));
        // An executable package is not started from here: its folder is opened instead, while
        // other kinds are opened themselves.
        const bool opened =
            platform.openLocal(isExecutable(packageKindOf(update.url)) ? *folder : path);
        if (!opened)
            openExternalUrl();
    } catch (...) {
        const QString reason = describeError(std::current_exception());
        if (alive(self))
            self->setState(self->state().copyWith({.failure = reason, .clearProgress = true}));
    }
}

void UpdateController::openExternalUrl()
{
    // Read again from the state, since a check may have cleared the update during the download.
    const std::optional<AppUpdate> update = state().available;
    if (!update)
        return;
    try {
        // A refusal is thrown so that it ends in the same log line as an exception; neither
        // reaches the caller or the state.
        if (!ref().read(updatePlatformProvider).openUrl(QUrl(update->url)))
            throw std::runtime_error("no application took " + update->url.toStdString());
    } catch (...) {
        qDebug().noquote() << "Could not launch URL: " + describeError(std::current_exception());
    }
}

void UpdateController::dismiss()
{
    const UpdateState current = state();
    // Only a mandatory update refuses; with no update available the flag is set all the same.
    if (!current.available || !current.available->mandatory)
        setState(current.copyWith({.dismissed = true}));
}

NotifierProvider<UpdateController> updateControllerProvider("updateController");

} // namespace tavrik
