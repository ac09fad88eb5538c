#pragma once

#include "core/design/theme/design_strings.h"

#include <QString>

#include <exception>

namespace tavrik {

// The one text the user reads for a failure, in the interface language: the server's own
// message when it sent one with something in it, shown as it came; else the text of the
// failure's kind ("No connection to the server.", "Server error…" for an error inside the
// server, …; for a failure of the protected storage, that the keyring is locked and how to go
// on), and "Something went wrong." for anything else. The client's own descriptions of a
// failure (English, for logs) and the server's description of an error inside it never reach
// the user.
QString errorMessageOf(std::exception_ptr error,
                       const DesignStrings &strings = DesignStrings::current());

} // namespace tavrik
