#pragma once

#include <QString>

namespace tavrik {

// The initials of a company name on the registration preview: the name trimmed and split at
// single spaces; the first characters of the first two words when there is a non-empty second
// word, else the first two characters. Upper case; "TR" for an empty name.
QString registrationInitials(const QString &companyName);

// The initials on an invitation card, of the name as shown (not trimmed): the first characters
// of the first two words when neither is empty, else the first two characters. Upper case.
QString invitationInitials(const QString &companyName);

} // namespace tavrik
