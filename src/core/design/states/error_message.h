#pragma once

#include "core/design/theme/design_strings.h"

#include <QString>

#include <exception>

namespace tavrik {

// The text shown for a failure: a server call's own message, or "Something went wrong." in the
// interface language for anything else, so no technical text reaches the user.
QString errorMessageOf(std::exception_ptr error,
                       const DesignStrings &strings = DesignStrings::current());

} // namespace tavrik
