#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace tavrik {

// Raised to the caller of a queued command when it could not be sent for lack of a
// connection: the command stays queued, under `key`, in the queue of the user the queue served
// then (`scopeGeneration`), and will be sent later. Not an error to show.
class MutationQueued : public std::exception
{
public:
    MutationQueued(QString key, int scopeGeneration)
        : m_key(std::move(key))
        , m_scopeGeneration(scopeGeneration)
    {
    }

    // The idempotency key the command waits under.
    const QString &key() const { return m_key; }
    int scopeGeneration() const { return m_scopeGeneration; }

    const char *what() const noexcept override
    {
        return "the command is queued and will be sent when the connection returns";
    }

private:
    QString m_key;
    int m_scopeGeneration;
};

} // namespace tavrik
