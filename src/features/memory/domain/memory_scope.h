#pragma once

#include <QString>

namespace tavrik {

// Whom a remembered fact is about. The wire text of each is its name.
enum class MemoryScope { company, user };

QString wireTextOf(MemoryScope scope);

// The scope a server text names: lower-cased and compared with "company" and "user"; anything
// else, and no text at all, is user.
MemoryScope memoryScopeFromWire(const QString *wire);

} // namespace tavrik
