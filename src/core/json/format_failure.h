#pragma once

#include <stdexcept>

namespace tavrik {

// A record the server sent cannot be read at all (a deal or a task without its identifier). It
// is not a server failure: screens show it as the general failure text, with nothing added.
class FormatFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrik
