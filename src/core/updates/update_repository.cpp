#include "core/updates/update_repository.h"

#include "core/api/http_client_providers.h"
#include "core/auth/normalise_server_url.h"
#include "core/json/loose_json.h"
#include "core/logging/describe_error.h"

#include <QJsonValue>
#include <QUrl>

#include <stdexcept>

namespace tavrik {

namespace {

const QString platformName = QStringLiteral("Windows");
const QString updateMethod = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.updates.latest");

// The package entry of each platform in the manifest, and where its package lies when the
// entry names no address.
struct PlatformPackage
{
    QString platform;
    QString entry;
    QString defaultPath;
};

const PlatformPackage platformPackages[] = {
    {QStringLiteral("android"), QStringLiteral("apk"), QStringLiteral("/files/tavrik-rodo.apk")},
    {QStringLiteral("windows"), QStringLiteral("zip"),
     QStringLiteral("/files/tavrik-flow-windows-x64.zip")},
    {QStringLiteral("linux"), QStringLiteral("tar_gz"),
     QStringLiteral("/files/tavrik-flow-linux-x64.tar.gz")},
};

bool isHttps(const QString &url)
{
    return url.startsWith(QLatin1String("https://"));
}

// A member that must be an object when present; an empty object when absent or null.
QJsonObject objectMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isObject())
        throw std::runtime_error("manifest member is not an object: " + key.toStdString());
    return value.toObject();
}

// The package address the manifest gives for a platform: its own, else the default path; an
// empty text for a platform it does not know.
QString manifestPackageUrl(const QJsonObject &manifest, const QString &platform)
{
    for (const auto &package : platformPackages) {
        if (package.platform != platform)
            continue;
        const QJsonObject entry = objectMember(
            objectMember(objectMember(manifest, QStringLiteral("platforms")), package.platform),
            package.entry);
        const QJsonValue url = entry.value(QStringLiteral("url"));
        if (url.isUndefined() || url.isNull())
            return package.defaultPath;
        if (!url.isString())
            throw std::runtime_error("manifest package address is not a text");
        return url.toString();
    }
    return {};
}

// Built outside the coroutines: string literals of Qt do not compile inside them with g++ 12.
HttpRequest serverRequest(const QString &server, int runningBuild)
{
    // An absolute path: the method lives at the server's root, whatever path the address holds.
    const QUrl method = QUrl(server, QUrl::TolerantMode).resolved(QUrl(updateMethod));
    return HttpRequest::get(method.toString(QUrl::FullyEncoded),
                            {{QStringLiteral("platform"), platformName},
                             {QStringLiteral("build"), QString::number(runningBuild)}});
}

HttpRequest manifestRequest(const QString &downloadHost)
{
    return HttpRequest::get(QStringLiteral("https://") + downloadHost +
                            QStringLiteral("/downloads/latest.json"));
}

QJsonValue messageOf(const HttpResponse &response)
{
    return response.json().toObject().value(QStringLiteral("message"));
}

} // namespace

UpdateRepository::UpdateRepository(std::shared_ptr<HttpClient> client, AppConfig config)
    : m_client(std::move(client))
    , m_config(std::move(config))
{
}

QCoro::Task<std::optional<AppUpdate>>
UpdateRepository::check(int runningBuild, std::optional<QString> serverUrl) const
{
    // A session without an address asks the configured server, as no session does.
    const QString given = serverUrl.value_or(QString()).trimmed();
    const QString server = normaliseServerUrl(given.isEmpty() ? m_config.baseUrl : given);
    const SourceAnswer fromServer = co_await askServer(runningBuild, server);
    if (fromServer.verdict)
        co_return *fromServer.verdict;
    const SourceAnswer fromManifest = co_await askManifest(runningBuild);
    if (fromManifest.verdict)
        co_return *fromManifest.verdict;
    throw UpdateCheckFailed(("no source answered: the server " + fromServer.failure +
                             "; the release manifest " + fromManifest.failure)
                                .toStdString());
}

QCoro::Task<UpdateRepository::SourceAnswer> UpdateRepository::askServer(int runningBuild,
                                                                        QString server) const
{
    try {
        const QJsonValue message =
            messageOf(co_await m_client->send(serverRequest(server, runningBuild)));
        if (message.isObject())
            co_return SourceAnswer{fromServerAnswer(message.toObject()), {}};
        co_return SourceAnswer{std::nullopt, QStringLiteral("gave no update information")};
    } catch (...) {
        // Any failure leaves the decision to the manifest.
        co_return SourceAnswer{std::nullopt, "failed: " + describeError(std::current_exception())};
    }
}

std::optional<AppUpdate> UpdateRepository::fromServerAnswer(const QJsonObject &message) const
{
    if (message.value(QStringLiteral("available")) != QJsonValue(true))
        return std::nullopt;
    AppUpdate update = AppUpdate::fromJson(message);
    update.url = withHttpsUpgrade(update.url);
    if (!isHttps(update.url))
        return std::nullopt;
    return update;
}

QString UpdateRepository::withHttpsUpgrade(const QString &url) const
{
    const auto names = [&url](const QString &setting) {
        return !setting.isEmpty() && url.contains(setting);
    };
    if (url.startsWith(QLatin1String("http://")) &&
        (names(m_config.downloadHost) || names(m_config.downloadIp)))
        return QStringLiteral("https://") + url.mid(7);
    return url;
}

QCoro::Task<UpdateRepository::SourceAnswer> UpdateRepository::askManifest(int runningBuild) const
{
    // A build without a download host has no manifest to ask.
    if (m_config.downloadHost.isEmpty())
        co_return SourceAnswer{std::nullopt, QStringLiteral("has no download host")};
    try {
        const QJsonValue manifest =
            (co_await m_client->send(manifestRequest(m_config.downloadHost))).json();
        if (manifest.isObject())
            co_return SourceAnswer{fromManifest(manifest.toObject(), runningBuild), {}};
        co_return SourceAnswer{std::nullopt, QStringLiteral("is not a JSON object")};
    } catch (...) {
        // A missing or unreadable manifest answers nothing.
        co_return SourceAnswer{std::nullopt, "failed: " + describeError(std::current_exception())};
    }
}

std::optional<AppUpdate> UpdateRepository::fromManifest(const QJsonObject &manifest,
                                                        int runningBuild) const
{
    const int build = jsonWholeNumber(manifest.value(QStringLiteral("build_number"))).value_or(0);
    if (build <= runningBuild)
        return std::nullopt;
    QString url = manifestPackageUrl(manifest, platformName.toLower());
    if (url.isEmpty())
        return std::nullopt;
    if (!url.startsWith(QLatin1String("http"))) {
        // A path on the download host; one "/" joins them even when the path lacks its own.
        const QString separator =
            url.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
        url = QStringLiteral("https://") + m_config.downloadHost + separator + url;
    }
    if (!isHttps(url))
        return std::nullopt;
    const QJsonObject notes = objectMember(manifest, QStringLiteral("release_notes"));
    return AppUpdate{
        .version = jsonTextForm(manifest.value(QStringLiteral("version")))
                       .value_or(QStringLiteral("0.3.0")),
        .build = build,
        .url = url,
        .notes = jsonTextForm(notes.value(QStringLiteral("ru"))).value_or(QString()),
        .mandatory = false,
    };
}

Provider<std::shared_ptr<UpdateRepository>>
    updateRepositoryProvider("updateRepository", [](Ref &ref) {
        return std::make_shared<UpdateRepository>(ref.watch(authHttpClientProvider),
                                                  ref.watch(appConfigProvider));
    });

} // namespace tavrik
