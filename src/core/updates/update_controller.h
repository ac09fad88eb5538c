#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "core/updates/update_state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

namespace tavrik {

// Checks for a newer release, downloads its package and opens it. Lives for the whole run;
// its first read starts a check.
class UpdateController : public Notifier<UpdateState>
{
public:
    UpdateState build(Ref &ref) override;

    // Runs one check and publishes what it found; `force` also offers a put-off update again.
    // True when the check found out whether a newer release exists. Never raises: a failure
    // (no source answered) is logged and leaves what an earlier check found.
    QCoro::Task<bool> check(bool force = false);

    // The check of the application coming back to the foreground: at most one an hour (counted
    // from the last check of any kind), so switching windows does not ask the server each time.
    void checkOnResume();
    static constexpr qint64 resumeCheckIntervalMs = 60 * 60 * 1000;

    // Downloads the available package into the Downloads folder and opens it: an archive with
    // its default application, an executable by showing its folder (it is never started from
    // here). Does nothing without an update or while a download runs. Never raises: a failure
    // is kept in the state.
    QCoro::Task<> download();

    // Opens the available package's address in the default browser.
    void openExternalUrl();

    // Puts the update off, unless it is mandatory.
    void dismiss();

private:
    QCoro::Task<> downloadAndOpen(AppUpdate update);
    std::optional<QString> sessionServer();

    QDateTime m_lastCheckStarted;
};

extern NotifierProvider<UpdateController> updateControllerProvider;

} // namespace tavrik
