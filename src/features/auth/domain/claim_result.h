#pragma once

#include <QJsonObject>

namespace tavrik {

// An accepted claim: the object the refusal check was made on. Nothing in it is read; that the
// claim returned is the signal.
struct ClaimResult
{
    QJsonObject reply;

    friend bool operator==(const ClaimResult &, const ClaimResult &) = default;
};

} // namespace tavrik
