/*
 * Supplies the application's protected storage: a KeychainSecureStore, handed out by shared
 * pointer as the SecureStore interface.
 */
#include "core/storage/secure_store.h"

#include "core/storage/keychain_secure_store.h"

namespace tavrik {

Provider<std::shared_ptr<SecureStore>>
    secureStoreProvider("secureStore", [](Ref &) -> std::shared_ptr<SecureStore> {
        return std::make_shared<KeychainSecureStore>(QStringLiteral("TAVRIK Zivi"));
    });

} // namespace tavrik
