#pragma once

#include "core/auth/session.h"
#include "core/settings/preferences_store.h"
#include "core/state/provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <memory>
#include <optional>

namespace tavrik {

// The conversation list of one server and user in a preferences entry, most recently saved
// first, the newest 20 stored. Without an entry (nobody signed in) nothing is read or kept.
// The entry "assistant.threads" of earlier versions, one list for the whole device, is never
// read: whose conversations it holds is not known, and no user is shown another's.
class ThreadStore
{
public:
    static constexpr int storedThreads = 20;
    // The whole device's entry of earlier versions.
    static inline const QString sharedKey = QStringLiteral("assistant.threads");

    ThreadStore(std::shared_ptr<PreferencesStore> preferences, std::optional<QString> key)
        : m_preferences(std::move(preferences))
        , m_key(std::move(key))
    {
    }

    // "assistant.threads.", the URI-component encoding of the server address, ".", and that of
    // the user name (the command queue's scope, in the assistant's entry).
    static QString keyFor(const QString &serverUrl, const QString &user);
    // The signed-in session's entry; none without one.
    static std::optional<QString> keyFor(const std::optional<Session> &session);

    const std::optional<QString> &key() const { return m_key; }
    // The stored list; empty when there is none or it cannot be read.
    QList<ChatThread> read() const;
    // Stores the first 20 threads, replacing the old list.
    void write(const QList<ChatThread> &threads) const;

private:
    std::shared_ptr<PreferencesStore> m_preferences;
    std::optional<QString> m_key;
};

// The signed-in server and user's entry, none while nobody is signed in.
extern Provider<std::optional<QString>> threadStoreKeyProvider;
extern Provider<std::shared_ptr<ThreadStore>> threadStoreProvider;

} // namespace tavrik
