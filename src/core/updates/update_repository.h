#pragma once

#include "core/api/http_client.h"
#include "core/config/app_config.h"
#include "core/state/provider.h"
#include "core/updates/app_update.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrik {

// No source answered an update check: the server failed, and so did the release manifest (or
// there is no download host to ask). It says nothing about whether a newer release exists.
class UpdateCheckFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Finds a newer release: first the company server's update method, and only when that gives
// no usable answer the release manifest on the download host. Only HTTPS packages are offered.
class UpdateRepository
{
public:
    UpdateRepository(std::shared_ptr<HttpClient> client, AppConfig config);

    // The newer release, or none when the source that answered offers none. Raises
    // UpdateCheckFailed when no source answered. `serverUrl` none: the configured default
    // server.
    QCoro::Task<std::optional<AppUpdate>> check(int runningBuild,
                                                std::optional<QString> serverUrl) const;

    // The update the server's answer (its `message`) offers; none unless it says one is
    // available at an HTTPS address.
    std::optional<AppUpdate> fromServerAnswer(const QJsonObject &message) const;
    // The update the release manifest offers to a build older than its own; none unless its
    // package lies at an HTTPS address. Raises std::runtime_error for a member of the wrong kind.
    std::optional<AppUpdate> fromManifest(const QJsonObject &manifest, int runningBuild) const;

private:
    // What one source said: its verdict when it answered, else why it did not.
    struct SourceAnswer
    {
        std::optional<std::optional<AppUpdate>> verdict;
        QString failure;
    };

    QCoro::Task<SourceAnswer> askServer(int runningBuild, QString server) const;
    QCoro::Task<SourceAnswer> askManifest(int runningBuild) const;
    QString withHttpsUpgrade(const QString &url) const;

    std::shared_ptr<HttpClient> m_client;
    AppConfig m_config;
};

// The repository over the plain HTTP client and the build configuration.
extern Provider<std::shared_ptr<UpdateRepository>> updateRepositoryProvider;

} // namespace tavrik
