#pragma once

#include "core/storage/secure_store.h"

#include <QMap>

namespace tavrik::test {

// Protected storage in memory. Each call finishes on a later event-loop turn, like the real
// one; with `failing` set, every call raises SecureStoreError.
class FakeSecureStore : public SecureStore
{
public:
    QMap<QString, QString> entries;
    bool failing = false;
    int writes = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

} // namespace tavrik::test
