#pragma once

#include "core/storage/secure_store.h"

namespace tavrik {

// Protected storage through QtKeychain: Windows data protection, the Secret Service on Linux.
// Every entry is kept under one service name.
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

} // namespace tavrik
