#pragma once

#include <QString>

#include <optional>

namespace tavrik {

enum class AddressProblem { required, invalid };

// What is wrong with a server address as typed: blank, a scheme other than http or https (or
// one without a host, or one without its colon as in "https//host"), or not an address with a
// host once normalised the way the session normalises it. None when it can be used.
std::optional<AddressProblem> addressProblemOf(const QString &text);

// The address with only its scheme, host and port, normalised first; empty when nothing
// usable remains. Every call before a session (the provisioning probe, the sign-in, the
// registration and the invitation) is made at the root of the server, whatever path the typed
// address carries (an address copied from a browser ends in "/app").
QString serverOrigin(const QString &text);

// The server origin as a person reads it (displayedServerAddress): an international host name
// in its own letters, as typed.
QString displayedServerOrigin(const QString &text);

// An address the rule accepts, shown as the hint of an empty server field.
inline const QString exampleServerHost = QStringLiteral("erp.example.kz");

} // namespace tavrik
