#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace tavrik {

// Raised to the caller of a queued command when the server never judged it (no connection, an
// answer lost on the way, a gateway's error, a page that is not the server's): the command stays
// queued, under `key`, in the queue of the user the queue served then (`scopeGeneration`), and
// will be sent later. Not an error to show; `noConnection` tells whether to say that the
// connection is gone.
class MutationQueued : public std::exception
{
public:
    MutationQueued(QString key, int scopeGeneration, bool noConnection = true)
        : m_key(std::move(key))
        , m_scopeGeneration(scopeGeneration)
        , m_noConnection(noConnection)
    {
    }

    // The idempotency key the command waits under.
    const QString &key() const { return m_key; }
    int scopeGeneration() const { return m_scopeGeneration; }
    bool noConnection() const { return m_noConnection; }

    const char *what() const noexcept override
    {
        return "the command is queued and will be sent later";
    }

private:
    QString m_key;
    int m_scopeGeneration;
    bool m_noConnection;
};

} // namespace tavrik
