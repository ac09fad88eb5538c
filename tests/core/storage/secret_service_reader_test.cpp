#ifdef __linux__
#include "core/storage/keychain_secure_store.h"
#include "core/storage/secret_service_reader.h"

#include "keyring_probe_path.h"
#include "support/keyring_daemon.h"
#include "support/keyring_lock.h"
#include "support/private_keyring.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QProcess>
#include <QScopeGuard>
#include <qt6keychain/keychain.h>
#include <QUuid>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// Entries are written the way the application writes them, through the keychain, and read back
// past it.
class SecretServiceReaderTest : public test::PrivateKeyringTest
{
protected:
    // What the keychain keeps under the key, read past it: the text, "(nothing stored)", or
    // "(left to the keychain)".
    QString readPast(const QString &key, const QString &service = {})
    {
        const std::optional<StoredEntry> answer = test::awaitTask(
            reader.read(service.isEmpty() ? storage->serviceFor(key) : service, key));
        if (!answer)
            return QStringLiteral("(left to the keychain)");
        return answer->text.value_or(QStringLiteral("(nothing stored)"));
    }

    // Reads the key in a process of its own through the application's store: its answer, and
    // whether the keychain's own way to the Secret Service (libsecret) was loaded for it.
    QString readInProbe(const QString &key, const QStringList &thenWrite = {})
    {
        QProcess probe;
        // The libraries the keychain loads keep memory to the end; this process checks the
        // store's own.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(TAVRIK_KEYRING_PROBE),
                    QStringList{application, key} + thenWrite);
        if (!probe.waitForFinished(60000))
            ADD_FAILURE() << "the probe did not finish";
        const QByteArray failures = probe.readAllStandardError();
        if (!failures.isEmpty())
            ADD_FAILURE() << "the probe says: " << failures.constData();
        return QString::fromUtf8(probe.readAllStandardOutput());
    }

    const QString application =
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<KeychainSecureStore> storage =
        std::make_shared<KeychainSecureStore>(application);
    SecretServiceReader reader;
};

} // namespace

TEST_F(SecretServiceReaderTest, ReadsWhatTheKeychainWrote)
{
    // Lengths around the cipher's 16-byte blocks: a whole block of padding after an exact one.
    const QStringList values{
        QStringLiteral("x"),
        QStringLiteral("0123456789abcdef"),
        QStringLiteral("{\"user\": \"анна@tavrik.kz\", \"secret\": \"ключ \\\"с кавычками\\\"\"}"),
        QString(5000, QChar(u'ж')),
    };
    for (const QString &value : values) {
        test::awaitTask(storage->write("auth.credentials", value));
        EXPECT_EQ(readPast("auth.credentials"), value) << value.size() << " characters";
    }
    test::awaitTask(storage->remove("auth.credentials"));
}

TEST_F(SecretServiceReaderTest, AnswersNothingStoredOnlyWhereTheKeychainWould)
{
    test::awaitTask(storage->write("entry", "stored"));
    const auto removeAfter = qScopeGuard([&] { test::awaitTask(storage->remove("entry")); });

    EXPECT_EQ(readPast("missing"), "(nothing stored)");
    EXPECT_EQ(readPast("entry", "another application"), "(nothing stored)");

    // Locked, the keyring hides what it keeps; only the keychain brings up its unlock prompt.
    ASSERT_TRUE(test::KeyringLock::lock());
    auto unlockAfter = qScopeGuard([] { test::KeyringLock::unlock(); });
    EXPECT_EQ(readPast("entry"), "(left to the keychain)");
    EXPECT_EQ(readPast("missing"), "(left to the keychain)");
    ASSERT_TRUE(test::KeyringLock::unlock());
    unlockAfter.dismiss();
    EXPECT_EQ(readPast("entry"), "stored");
}

TEST_F(SecretServiceReaderTest, LeavesAnEntryKeptOtherThanAsTextToTheKeychain)
{
    auto *binary = new QKeychain::WritePasswordJob(storage->serviceFor("entry"));
    binary->setAutoDelete(false);
    binary->setKey("entry");
    binary->setBinaryData("\x01\x02");
    bool written = false;
    QObject::connect(binary, &QKeychain::Job::finished, [&] { written = true; });
    binary->start();
    ASSERT_TRUE(test::waitUntil([&] { return written; }));
    delete binary;
    const auto removeAfter = qScopeGuard([&] { test::awaitTask(storage->remove("entry")); });

    EXPECT_EQ(readPast("entry"), "(left to the keychain)");
}

TEST_F(SecretServiceReaderTest, OpensAnotherSessionAfterTheDaemonRestarted)
{
    test::awaitTask(storage->write("entry", "stored"));
    const auto removeAfter = qScopeGuard([&] { test::awaitTask(storage->remove("entry")); });
    ASSERT_EQ(readPast("entry"), "stored");

    ASSERT_TRUE(test::restartKeyringDaemon());
    // The first read after it may still go to the session the old daemon knew; never more.
    readPast("entry");
    EXPECT_EQ(readPast("entry"), "stored");
}

TEST_F(SecretServiceReaderTest, TheStoreReadsWithoutTheKeychainsWayThereWhileTheKeyringIsOpen)
{
    test::awaitTask(storage->write("auth.server", "https://erp.example.kz"));
    const auto removeAfter = qScopeGuard([&] { test::awaitTask(storage->remove("auth.server")); });

    EXPECT_EQ(readInProbe("auth.server"), "https://erp.example.kz\nlibsecret loaded: no\n");
    // The keychain writes in the same process after the read readied the cipher library.
    EXPECT_EQ(readInProbe("auth.server", {"второй"}),
              "https://erp.example.kz\nlibsecret loaded: no\nwritten\n");
    EXPECT_EQ(test::awaitTask(storage->read("auth.server.written")), QString("второй"));
    test::awaitTask(storage->remove("auth.server.written"));
    // The queue of a user who has none, under its label and the name it had before.
    EXPECT_EQ(readInProbe("mutation-outbox.anna"), "(nothing stored)\nlibsecret loaded: no\n");

    // Locked, the keyring is the keychain's to open.
    ASSERT_TRUE(test::KeyringLock::lock());
    auto unlockAfter = qScopeGuard([] { test::KeyringLock::unlock(); });
    EXPECT_THAT(readInProbe("auth.server").toStdString(),
                ::testing::AllOf(::testing::StartsWith("failed: "),
                                 ::testing::EndsWith("libsecret loaded: yes\n")));
}

TEST(SecretServiceReaderChoice, FollowsTheKeychainsChoiceOfStore)
{
    struct Case
    {
        QByteArray backend, desktop, session, gnomeSession, kdeSession;
        bool secretService;
    };
    const std::vector<Case> cases{
        {"", "", "", "", "", true},
        {"", "GNOME", "", "", "", true},
        {"", "XFCE", "plasma", "", "true", true},
        {"", "KDE", "", "", "", false},
        {"", "", "kde", "", "", false},
        {"", "", "", "", "true", false},
        {"", "", "", "1", "true", true},
        {"", "X-Cinnamon", "cinnamon", "", "", true},
        {"libsecret", "KDE", "", "", "", true},
        {"kwallet5", "GNOME", "", "", "", false},
    };
    const char *names[] = {"QTKEYCHAIN_BACKEND", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                           "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION"};
    std::vector<std::optional<QByteArray>> before;
    for (const char *name : names)
        before.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                         : std::nullopt);
    const auto restore = qScopeGuard([&] {
        for (std::size_t i = 0; i < before.size(); ++i)
            before[i] ? qputenv(names[i], *before[i]) : qunsetenv(names[i]);
    });
    for (const Case &c : cases) {
        const QByteArray values[] = {c.backend, c.desktop, c.session, c.gnomeSession, c.kdeSession};
        for (std::size_t i = 0; i < std::size(names); ++i)
            values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);
        EXPECT_EQ(SecretServiceReader::keychainUsesSecretService(), c.secretService)
            << c.backend.constData() << " / " << c.desktop.constData() << " / "
            << c.session.constData() << " / " << c.gnomeSession.constData() << " / "
            << c.kdeSession.constData();
    }
}
#endif
