#pragma once

#include "private_keyring.h"
#include "wait_for.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QScopeGuard>

namespace tavrik::test {

// Restarts the private session's keyring daemon, as a desktop does when it crashes or is updated
// mid-run, and waits for the new one to own the Secret Service's name.
inline bool restartKeyringDaemon()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QString name = QStringLiteral("org.freedesktop.secrets");
    const QString before = bus->serviceOwner(name);
    // Gone for a moment: no test beside this one may be using it.
    test::KeyringTurn::takeAlone();
    const auto shareAfter = qScopeGuard([] { test::KeyringTurn::share(); });
    QProcess daemon;
    daemon.start(QStringLiteral("gnome-keyring-daemon"),
                 {QStringLiteral("--replace"), QStringLiteral("--unlock"),
                  QStringLiteral("--components=secrets")});
    if (!daemon.waitForStarted())
        return false;
    daemon.write("ci-password");
    daemon.closeWriteChannel();
    if (!daemon.waitForFinished() || daemon.exitCode() != 0)
        return false;
    return test::waitUntil([&] {
        const QString owner = bus->serviceOwner(name);
        return !owner.isEmpty() && owner != before;
    });
}

} // namespace tavrik::test
