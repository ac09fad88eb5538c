#pragma once

#include <QString>

namespace tavrik {

// Whether the host is this computer: "localhost", a name under ".localhost" or a loopback
// address. What goes to it never crosses a network.
bool isThisComputer(const QString &host);

// Whether a password sent to the server address (as typed) would cross the network
// unprotected: plain http to a host that is not this computer.
bool sendsInTheClear(const QString &address);

} // namespace tavrik
