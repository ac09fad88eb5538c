#pragma once

#include "core/state/provider.h"

#include <QString>

namespace tavrik {

// The build's configuration: the default server address and the environment's name.
struct AppConfig
{
    QString baseUrl;
    QString environment;

    // The configuration this build was made with (TAVRIK_BASE_URL, "prod").
    static AppConfig fromBuild();

    // Throws std::logic_error when the address cannot serve a production build: not a URL with
    // a host, not HTTPS, or pointing at this device.
    void validate() const;

    friend bool operator==(const AppConfig &, const AppConfig &) = default;
};

// The validated configuration; start-up overrides it with the same value it has checked.
extern Provider<AppConfig> appConfigProvider;

} // namespace tavrik
