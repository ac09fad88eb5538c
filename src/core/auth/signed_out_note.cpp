/*
 * Keeps one preferences entry and a counter that dates it: forget() raises the counter, so a stamp
 * taken before it no longer lets noteSignedOut() write.
 */
#include "core/auth/signed_out_note.h"

#include "core/settings/preferences_store.h"

namespace tavrik {

const QString SignedOutNote::key = QStringLiteral("session.signedOutAt");

SignedOutNote::SignedOutNote(std::shared_ptr<PreferencesStore> preferences,
                             std::function<void()> persistNow)
    : m_preferences(std::move(preferences))
    , m_persistNow(std::move(persistNow))
{
}

std::optional<QString> SignedOutNote::signedOutAt() const
{
    return m_preferences->string(key);
}

void SignedOutNote::noteSignedOut(const QString &serverUrl, quint64 since)
{
    if (since == m_forgotten)
        m_preferences->setString(key, serverUrl);
}

void SignedOutNote::forget()
{
    // Raised even when no entry exists: a keyring read under way may still be about to write one.
    ++m_forgotten;
    if (!m_preferences->string(key))
        return;
    m_preferences->remove(key);
    if (m_persistNow)
        m_persistNow();
}

Provider<std::shared_ptr<SignedOutNote>> signedOutNoteProvider("signedOutNote", [](Ref &) {
    return std::shared_ptr<SignedOutNote>();
});

} // namespace tavrik
