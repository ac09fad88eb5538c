#pragma once

#include <QJsonObject>

namespace tavrik {

// Whether a freshly installed server already has its company and owner.
struct ProvisioningStatus
{
    bool claimed = true;

    // `claimed` when it is a bool; anything else (absent, null, another type) counts as claimed,
    // so a server that cannot tell never keeps anybody from signing in.
    static ProvisioningStatus fromJson(const QJsonObject &object);

    friend bool operator==(const ProvisioningStatus &, const ProvisioningStatus &) = default;
};

} // namespace tavrik
