// Reads one entry through the application's protected storage in a process of its own, and
// tells whether the keychain's own way to the Secret Service (libsecret) was loaded for it;
// with a third argument, then writes that under "<key>.written" through the keychain:
//   keyring_probe <application> <key> [value]
#include "core/storage/keychain_secure_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace tavrik;

namespace {

bool libsecretLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsecret-1.so");
}

QCoro::Task<> probe(QString application, QString key, std::optional<QString> written)
{
    KeychainSecureStore store(application);
    try {
        const std::optional<QString> value = co_await store.read(key);
        std::printf("%s\n", value ? value->toUtf8().constData() : "(nothing stored)");
    } catch (const SecureStoreError &error) {
        std::printf("failed: %s\n", error.what());
    }
    std::printf("libsecret loaded: %s\n", libsecretLoaded() ? "yes" : "no");
    if (written) {
        try {
            co_await store.write(key + QStringLiteral(".written"), *written);
            std::printf("written\n");
        } catch (const SecureStoreError &error) {
            std::printf("writing failed: %s\n", error.what());
        }
    }
    std::fflush(stdout);
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: keyring_probe <application> <key> [value]\n");
        return 2;
    }
    std::optional<QCoro::Task<>> probing;
    QTimer::singleShot(0, [&] {
        probing.emplace(
            probe(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                  argc == 4 ? std::optional(QString::fromLocal8Bit(argv[3])) : std::nullopt));
    });
    return app.exec();
}
