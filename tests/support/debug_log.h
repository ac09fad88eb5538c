/*
 * Replaces Qt's message handler for the life of an object and gathers the texts in order. The
 * handler is a static function, so it finds the living object through current(). Messages of all
 * types are taken, and the previous handler sees none of them meanwhile.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavrik::test {

// Collects the debug output written while it exists (one capture at a time).
class DebugLog
{
public:
    DebugLog()
        : m_previous(qInstallMessageHandler(&DebugLog::collect))
    {
        current() = this;
    }
    ~DebugLog()
    {
        // The old handler returns first, so new messages stop coming here before the pointer is
        // cleared.
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    DebugLog(const DebugLog &) = delete;
    DebugLog &operator=(const DebugLog &) = delete;

    const QStringList &lines() const { return m_lines; }
    // The lines that begin with the prefix.
    QStringList startingWith(const QString &prefix) const
    {
        QStringList matching;
        for (const QString &line : m_lines) {
            if (line.startsWith(prefix))
                matching.append(line);
        }
        return matching;
    }

private:
    static DebugLog *&current()
    {
        static DebugLog *log = nullptr;
        return log;
    }
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        // The pointer is still null between installing the handler and the constructor's body.
        if (current())
            current()->m_lines.append(message);
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace tavrik::test
