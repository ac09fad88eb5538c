#pragma once

#include <exception>

namespace tavrik {

// Raised to the caller of a queued command when it could not be sent for lack of a
// connection: the command stays queued and will be sent later. Not an error to show.
class MutationQueued : public std::exception
{
public:
    const char *what() const noexcept override
    {
        return "the command is queued and will be sent when the connection returns";
    }
};

} // namespace tavrik
