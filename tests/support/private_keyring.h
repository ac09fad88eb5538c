#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// The private keyring is one for the whole run, used by test processes side by side: a test
// that locks it or restarts its daemon has it alone (another would find it locked or gone
// meanwhile), the others share it. Held as a lock on a file in the run's temporary folder, one
// per process: an object shares the keyring for its life, waiting while a test has it alone.
class KeyringTurn
{
public:
    KeyringTurn() { hold(+1); }
    ~KeyringTurn() { hold(-1); }
    KeyringTurn(const KeyringTurn &) = delete;
    KeyringTurn &operator=(const KeyringTurn &) = delete;

    // Has the keyring alone once every other test sharing it has ended, until `share`.
    static void takeAlone()
    {
        state().alone = true;
        apply();
    }
    static void share()
    {
        state().alone = false;
        apply();
    }

private:
    struct State
    {
        int file = -1;
        int shared = 0;
        bool alone = false;
    };

    static State &state()
    {
        static State turn;
        return turn;
    }

    static void hold(int change)
    {
        state().shared += change;
        apply();
    }

    static void apply()
    {
        State &turn = state();
        if (turn.file < 0) {
            // Named after the run's own D-Bus session: two runs never wait on each other.
            const QByteArray run = QCryptographicHash::hash(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                                                            QCryptographicHash::Sha1)
                                       .toHex()
                                       .left(16);
            const QByteArray path = QDir::tempPath().toLocal8Bit() + "/tavrik-keyring-" + run;
            turn.file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (turn.file < 0)
                return;
        }
        const int mode = turn.alone ? LOCK_EX : turn.shared > 0 ? LOCK_SH : LOCK_UN;
        while (::flock(turn.file, mode) != 0 && errno == EINTR) {
        }
    }
};

inline constexpr const char *outsidePrivateKeyring =
    "not in the private keyring session of scripts/test (TAVRIK_PRIVATE_KEYRING_BUS names it); "
    "the Secret Service here may be a login keyring of one's own";

// Whether a test of the real Secret Service may go on: only in the private keyring session.
// Elsewhere it is skipped, or failed where scripts/test requires it to run; the caller then
// returns (from SetUp, gtest runs no body after either).
inline bool inPrivateKeyringOrSkipped()
{
    if (inPrivateKeyringSession())
        return true;
    if (keyringRequired())
        [] { FAIL() << "TAVRIK_REQUIRE_KEYRING is set, but " << outsidePrivateKeyring; }();
    else
        [] { GTEST_SKIP() << outsidePrivateKeyring; }();
    return false;
}

// A test against the platform's real protected storage (the Secret Service on Linux): it runs
// only in the private keyring session of scripts/test, which requires it to pass, and shares
// the keyring with the tests running beside it.
class PrivateKeyringTest : public ::testing::Test
{
protected:
    void SetUp() override { inPrivateKeyringOrSkipped(); }

    KeyringTurn turn;
};

} // namespace tavrik::test
