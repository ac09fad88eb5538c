#pragma once

#include <QString>

#include <exception>

namespace tavrik {

// The text a screen shows for a failure: a FrappeException's message, else the failure's own
// text, else "Something went wrong.".
QString failureText(const std::exception_ptr &failure);

} // namespace tavrik
