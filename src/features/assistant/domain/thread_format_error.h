#pragma once

#include <stdexcept>

namespace tavrik {

// A stored conversation list that cannot be read (not JSON, a date-time that does not parse).
class ThreadFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrik
