#pragma once

#include "core/state/provider.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

class PreferencesStore;

// A note among the preferences (no secret: an address the sign-in page shows anyway) that the
// protected storage holds no credentials, with the server address it keeps. A start that finds
// it is signed out without asking the keyring, whose libraries are then never loaded.
// The keyring stays the truth: only a proof that it holds no credentials writes the note (a read
// that found none, a deletion that succeeded), and the note is gone, on disk, before credentials
// are stored. Missing or lost, it only makes the start ask the keyring, as before.
class SignedOutNote
{
public:
    static const QString key;

    // `persistNow` puts the preferences on disk at once (they are otherwise written later).
    explicit SignedOutNote(std::shared_ptr<PreferencesStore> preferences,
                           std::function<void()> persistNow = {});

    // The server address kept beside no credentials (empty when none is kept); none when the
    // keyring must be asked.
    std::optional<QString> signedOutAt() const;
    // Taken before the keyring is read or its credentials deleted: what it then proves holds
    // only while no credentials were stored meanwhile.
    quint64 stamp() const { return m_forgotten; }
    // The keyring holds no credentials since `stamp`; nothing is noted when some were stored
    // since.
    void noteSignedOut(const QString &serverUrl, quint64 since);
    // Before credentials are stored: the note would hide them at the next start.
    void forget();

private:
    std::shared_ptr<PreferencesStore> m_preferences;
    std::function<void()> m_persistNow;
    quint64 m_forgotten = 0;
};

// The note, kept in the preferences start-up loaded; none where nothing keeps it (the keyring is
// then always asked).
extern Provider<std::shared_ptr<SignedOutNote>> signedOutNoteProvider;

} // namespace tavrik
