#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// The joining page for an invitation link or code as pasted: none for a blank text. From a link
// (a text holding "/join/") the token is what follows the first "/join/", up to a further
// "/join/", cut at "?" and then at "#"; it is taken as the link wrote it, so the router decodes
// it exactly as it decodes the link itself. A bare code is the token itself and is encoded as
// one path segment, so a code holding "/", "?", "#" or "%" reaches the page unchanged.
std::optional<QString> invitationRouteFrom(const QString &pasted);

// The server a pasted invitation link came from: the origin of what the link names before its
// first "/join/" (a bare host gains "https://", as a typed address does). None for a bare code,
// a link without a host, or one whose host part is not an address: the token then goes to the
// address the user typed, never to one the link did not name.
std::optional<QString> invitationServerFrom(const QString &pasted);

} // namespace tavrik
