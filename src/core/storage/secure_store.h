#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrik {

// A failure of the platform's protected storage itself (locked, no service, refused).
class SecureStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The protected storage is locked and stays so: its unlock prompt was dismissed or refused, or
// could not be shown. Asking again asks the user again, so only the user's own request does.
class SecureStoreLocked : public SecureStoreError
{
public:
    using SecureStoreError::SecureStoreError;
};

// The platform's protected key-value storage: text values under text keys. Failures of the
// storage are raised as SecureStoreError (SecureStoreLocked when it is locked).
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // None when nothing is stored under the key.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Deleting a key that holds nothing is not a failure.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The application's protected storage; tests install an in-memory one.
extern Provider<std::shared_ptr<SecureStore>> secureStoreProvider;

} // namespace tavrik
