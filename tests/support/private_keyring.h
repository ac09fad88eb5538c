#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tavrik::test {

// Whether this process runs in the private D-Bus session scripts/test starts, whose keyring is
// its own and thrown away afterwards. A test of the real Secret Service writes only there:
// elsewhere the service is a developer's own login keyring.
inline bool inPrivateKeyringSession()
{
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    return !bus.isEmpty() && bus == qgetenv("TAVRIK_PRIVATE_KEYRING_BUS");
}

// Whether the keyring tests must run (scripts/test and CI): outside the private session they
// then fail instead of skipping.
inline bool keyringRequired()
{
    return !qEnvironmentVariableIsEmpty("TAVRIK_REQUIRE_KEYRING");
}

inline constexpr const char *outsidePrivateKeyring =
    "not in the private keyring session of scripts/test (TAVRIK_PRIVATE_KEYRING_BUS names it); "
    "the Secret Service here may be a login keyring of one's own";

} // namespace tavrik::test
