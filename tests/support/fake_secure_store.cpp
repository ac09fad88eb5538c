/*
 * Keeps secrets in a map and lets a test choose how each operation fails. Every operation first
 * yields to the event loop, then looks at the failure switches, and only then touches the entries.
 * A switch set while a call is pending therefore still affects it, and a refused write or removal
 * leaves no trace in the log.
 */
#include "support/fake_secure_store.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <algorithm>

namespace tavrik::test {

namespace {

QCoro::Task<> nextTurn(int milliseconds = 0)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(milliseconds);
    co_await timer;
}

} // namespace

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key)
{
    ++reads;
    co_await nextTurn();
    // Polls every 5 ms, so a held read goes on soon after the flag is cleared.
    while (readsHeld)
        co_await nextTurn(5);
    if (failing)
        throw SecureStoreError("fake protected storage is failing");
    if (readsLocked)
        throw SecureStoreLocked("fake protected storage is locked");
    if (!entries.contains(key))
        co_return std::nullopt;
    co_return entries.value(key);
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value)
{
    co_await nextTurn();
    if (failing)
        throw SecureStoreError("fake protected storage is failing");
    const bool refused =
        writesRefused ||
        std::any_of(refusedKeys.begin(), refusedKeys.end(), [&key](const QString &refusedKey) {
            // With "token" refused, "token" and "token#1" fail but "tokens" is written.
            return key == refusedKey || key.startsWith(refusedKey + '#');
        });
    if (refused)
        throw SecureStoreError("Cannot create an item in a locked collection");
    log.append("write " + key);
    entries.insert(key, value);
}

QCoro::Task<> FakeSecureStore::remove(QString key)
{
    co_await nextTurn();
    if (failing)
        throw SecureStoreError("fake protected storage is failing");
    log.append("remove " + key);
    entries.remove(key);
}

} // namespace tavrik::test
