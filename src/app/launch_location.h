#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The location the application was started with: the first argument after the program that is
// not an option, as a path beginning with "/" ("settings/memory" reads as "/settings/memory").
// None without one, or for text that cannot be a location (control characters, over 2,000
// characters); the router shows its not-found page for a path that matches nothing.
std::optional<QString> launchLocation(const QStringList &arguments);

} // namespace tavrik
