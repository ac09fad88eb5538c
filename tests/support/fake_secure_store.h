#pragma once

#include "core/storage/secure_store.h"

#include <QMap>
#include <QStringList>

namespace tavrik::test {

// Protected storage in memory. Each call finishes on a later event-loop turn, like the real
// one; with `failing` set, every call raises SecureStoreError.
class FakeSecureStore : public SecureStore
{
public:
    QMap<QString, QString> entries;
    bool failing = false;
    // Reads raise SecureStoreLocked, as a locked storage's do; writes still work.
    bool readsLocked = false;
    // Writes raise SecureStoreError, as a locked collection's or a full disk's do; reads work.
    bool writesRefused = false;
    // Writes under these keys (and their parts, "<key>#…") raise SecureStoreError.
    QStringList refusedKeys;
    // Reads wait while this is set, as a storage that does not answer.
    bool readsHeld = false;
    // "write <key>" and "remove <key>", in the order they happened.
    QStringList log;
    // How many reads were asked for.
    int reads = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

} // namespace tavrik::test
