#pragma once

#include "core/settings/preferences_store.h"
#include "core/state/provider.h"
#include "features/assistant/domain/chat_thread.h"

#include <memory>

namespace tavrik {

// The conversation list in the preferences entry "assistant.threads": one list for the whole
// device, most recently saved first, the newest 20 stored.
class ThreadStore
{
public:
    static constexpr int storedThreads = 20;
    static inline const QString key = QStringLiteral("assistant.threads");

    explicit ThreadStore(std::shared_ptr<PreferencesStore> preferences)
        : m_preferences(std::move(preferences))
    {
    }

    // The stored list; empty when there is none or it cannot be read.
    QList<ChatThread> read() const;
    // Stores the first 20 threads, replacing the old list.
    void write(const QList<ChatThread> &threads) const;

private:
    std::shared_ptr<PreferencesStore> m_preferences;
};

extern Provider<std::shared_ptr<ThreadStore>> threadStoreProvider;

} // namespace tavrik
