#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QLocalServer;

namespace tavrik {

// Keeps one running copy per user: two copies would write one command queue and one chat
// history over each other. The first start listens on a local socket named for the user; a
// later start hands its location (or nothing) over that socket and ends.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(QString name, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // The socket name of the signed-in operating-system user.
    static QString nameForUser();

    // Sends the location (none: only bring the window forward) to a copy that already runs.
    // False when none answers within the wait, and this process should become the running copy.
    bool handOver(const std::optional<QString> &location,
                  std::chrono::milliseconds wait = std::chrono::milliseconds(500)) const;

    // Starts listening for later starts; false when the socket cannot be taken.
    bool listen();

    const QString &name() const { return m_name; }

Q_SIGNALS:
    // A later start asked to be brought forward, with the location it was given, if any.
    void activationRequested(std::optional<QString> location);

private:
    void accept();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace tavrik
