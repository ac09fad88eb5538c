#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tavrik {

// The build's configuration: the default server address, the environment's name, and where
// releases of the application are published.
struct AppConfig
{
    QString baseUrl;
    QString environment;
    // The host (and port, if any) that serves the release manifest and the packages; empty:
    // there is none.
    QString downloadHost = {};
    // An IP address of the download server: a package address naming it over "http://" is
    // fetched over "https://" instead. Empty: none.
    QString downloadIp = {};

    // The configuration this build was made with (TAVRIK_BASE_URL, "prod", TAVRIK_DOWNLOAD_HOST,
    // TAVRIK_DOWNLOAD_IP).
    static AppConfig fromBuild();

    // Throws std::logic_error when the address cannot serve a production build: not a URL with
    // a host, not HTTPS, or pointing at this device.
    void validate() const;

    friend bool operator==(const AppConfig &, const AppConfig &) = default;
};

// The validated configuration; start-up overrides it with the same value it has checked.
extern Provider<AppConfig> appConfigProvider;

} // namespace tavrik
