/*
 * Fills the configuration from build-time defines and checks whether its base address can serve a
 * production build. The first check that fails throws, so the scheme and the device test only ever
 * see a URL that parsed and has a host.
 */
#include "core/config/app_config.h"

#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace tavrik {

namespace {

bool isThisDevice(const QString &host)
{
    static const QStringList loopbackHosts = {
        QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"),
        QStringLiteral("::1"), QStringLiteral("10.0.2.2")};
    // QUrl gives hosts in lower case and IPv6 ones without brackets, so plain comparison is
    // enough. The dot in the suffix matters: "api.localhost" is this device, "mylocalhost" is not.
    return loopbackHosts.contains(host) || host.endsWith(QStringLiteral(".localhost"));
}

[[noreturn]] void fail(const QString &message)
{
    throw std::logic_error(message.toStdString());
}

} // namespace

AppConfig AppConfig::fromBuild()
{
    return {QStringLiteral(TAVRIK_BASE_URL), QStringLiteral("prod"),
            QStringLiteral(TAVRIK_DOWNLOAD_HOST), QStringLiteral(TAVRIK_DOWNLOAD_IP)};
}

void AppConfig::validate() const
{
    const QUrl url(baseUrl, QUrl::StrictMode);
    const QString quoted = QLatin1Char('"') + baseUrl + QLatin1Char('"');
    // An address without a scheme ends here: "example.com" parses as a path, which leaves the host
    // empty.
    if (!url.isValid() || url.host().isEmpty())
        fail(QStringLiteral("TAVRIK_BASE_URL is not a usable URL for a production build: ") +
             quoted + QLatin1Char('.'));
    if (url.scheme() != QLatin1String("https"))
        fail(QStringLiteral("A production build must talk HTTPS. TAVRIK_BASE_URL is ") + quoted +
             QLatin1Char('.'));
    if (isThisDevice(url.host()))
        fail(QStringLiteral("TAVRIK_BASE_URL points at this device (\"") + url.host() +
             QStringLiteral("\"), which cannot be right for a production build. Pass the real "
                            "server host at build time, as an HTTPS address in the build-time "
                            "define TAVRIK_BASE_URL."));
}

Provider<AppConfig> appConfigProvider("appConfig", [](Ref &) { return AppConfig::fromBuild(); });

} // namespace tavrik
