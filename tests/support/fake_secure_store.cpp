#include "support/fake_secure_store.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace tavrik::test {

namespace {

QCoro::Task<> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key)
{
    co_await nextTurn();
    if (failing)
        throw SecureStoreError("fake protected storage is failing");
    if (!entries.contains(key))
        co_return std::nullopt;
    co_return entries.value(key);
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value)
{
    co_await nextTurn();
    if (failing)
        throw SecureStoreError("fake protected storage is failing");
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
