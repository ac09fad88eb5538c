#pragma once

#include "support/wait_for.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>

namespace tavrik::test {

// Counts the requests to unlock the keyring that the Secret Service of this process's D-Bus
// session receives: each one brings up the system's unlock prompt for a locked keyring. Seen as
// the bus routes them, by a monitor of the bus (dbus-monitor, which comes with the bus itself).
class KeyringUnlockRequests
{
public:
    KeyringUnlockRequests() = default;
    KeyringUnlockRequests(const KeyringUnlockRequests &) = delete;
    KeyringUnlockRequests &operator=(const KeyringUnlockRequests &) = delete;
    ~KeyringUnlockRequests()
    {
        if (m_monitor.state() != QProcess::NotRunning) {
            m_monitor.kill();
            m_monitor.waitForFinished(5000);
        }
    }

    // Starts watching; true once the monitor sees the bus.
    bool start()
    {
        m_monitor.start(QStringLiteral("dbus-monitor"),
                        {QStringLiteral("--session"),
                         QStringLiteral("type='method_call',interface='org.freedesktop.Secret."
                                        "Service',member='Unlock'"),
                         QStringLiteral("type='method_call',interface='org.freedesktop.DBus.Peer',"
                                        "member='Ping',destination='org.freedesktop.secrets'")});
        if (!m_monitor.waitForStarted(5000))
            return false;
        // Until the monitor is attached to the bus, it misses the marks sent meanwhile.
        for (int attempt = 0; attempt < 100; ++attempt) {
            sendMark();
            if (waitUntil([this] { return count(mark()) > 0; }, 100))
                return true;
        }
        return false;
    }

    // The unlock requests sent so far, also those still on their way: a mark sent now reaches
    // the monitor after them.
    int seen()
    {
        const int marks = count(mark());
        sendMark();
        if (!waitUntil([&] { return count(mark()) > marks; }, 10000))
            return -1;
        return count(QStringLiteral("member=Unlock"));
    }

private:
    static QString mark() { return QStringLiteral("member=Ping"); }

    static void sendMark()
    {
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    }

    // The messages seen so far that end their header line with `member`.
    int count(const QString &member)
    {
        m_output += m_monitor.readAllStandardOutput();
        const QRegularExpression line(QRegularExpression::escape(member) + QStringLiteral("$"),
                                      QRegularExpression::MultilineOption);
        int found = 0;
        for (auto match = line.globalMatch(QString::fromUtf8(m_output)); match.hasNext();
             match.next())
            ++found;
        return found;
    }

    QProcess m_monitor;
    QByteArray m_output;
};

} // namespace tavrik::test
