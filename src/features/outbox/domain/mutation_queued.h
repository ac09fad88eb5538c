#pragma once

#include "features/outbox/domain/wait_reason.h"

#include <QString>

#include <exception>
#include <utility>

namespace tavrik {

// Raised to the caller of a queued command when the server never judged it (no connection, an
// answer lost on the way, a gateway's error, a page that is not the server's): the command stays
// queued, under `key`, in the queue of the user the queue served then (`scopeGeneration`), and
// will be sent later. Not an error to show; `reason` tells what to say of it (why it waits: the
// connection is gone, the server may have carried it out already, the server asked for a wait,
// failed or was not reached, the session ended), `saved` whether the computer holds it (when
// not, it must be said).
class MutationQueued : public std::exception
{
public:
    MutationQueued(QString key, int scopeGeneration, WaitReason reason = WaitReason::NoConnection,
                   bool saved = true)
        : m_key(std::move(key))
        , m_scopeGeneration(scopeGeneration)
        , m_reason(reason)
        , m_saved(saved)
    {
    }

    // The idempotency key the command waits under.
    const QString &key() const { return m_key; }
    int scopeGeneration() const { return m_scopeGeneration; }
    WaitReason reason() const { return m_reason; }
    bool noConnection() const { return m_reason == WaitReason::NoConnection; }
    bool saved() const { return m_saved; }

    const char *what() const noexcept override
    {
        return "the command is queued and will be sent later";
    }

private:
    QString m_key;
    int m_scopeGeneration;
    WaitReason m_reason;
    bool m_saved;
};

} // namespace tavrik
