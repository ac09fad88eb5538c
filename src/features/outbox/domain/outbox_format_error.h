#pragma once

#include <stdexcept>

namespace tavrik {

// A stored command queue that cannot be read; the whole document is ignored.
class OutboxFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrik
