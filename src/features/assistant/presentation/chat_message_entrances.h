#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantAnimation>

namespace tavrik {

// The entrance of each message of the list: it plays once per message, the first time the
// message shows, fading and sliding in over motionOf(300 ms) (none without motion). The
// entrances keep the time of Qt's animations, like every other motion of the window.
class ChatMessageEntrances : public QObject
{
    Q_OBJECT
public:
    explicit ChatMessageEntrances(QObject *parent = nullptr);

    // The message shows: its entrance begins unless it has played.
    void reveal(const QString &messageId);
    // 0 … 1: how far the message's entrance has come.
    double progress(const QString &messageId) const;

Q_SIGNALS:
    // An entrance moved on: the messages are drawn again.
    void advanced();

private:
    QSet<QString> m_entered;
    QHash<QString, qint64> m_entering; // message → when its entrance began (entrance clock, ms)
    QVariantAnimation m_clock;
};

} // namespace tavrik
