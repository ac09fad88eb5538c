#pragma once

#include <stdexcept>

namespace tavrik {

// A reply or a stored document holds a present value of the wrong JSON type.
class JsonTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrik
