#pragma once

#include <QString>

#include <exception>

namespace tavrik {

// The text a debug line shows for a failure: the exception's message, else "unknown error".
QString describeError(std::exception_ptr error);

} // namespace tavrik
