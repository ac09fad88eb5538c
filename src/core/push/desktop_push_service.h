#pragma once

#include "core/push/push_service.h"

#include <stdexcept>

namespace tavrik {

class PushUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Desktop builds have no push messaging service: set-up always reports it unavailable, so
// nothing is ever registered with the server.
class DesktopPushService : public PushService
{
public:
    QCoro::Task<std::optional<QString>> askAndGetToken() override;

protected:
    QCoro::Task<> initialise() override;
};

} // namespace tavrik
