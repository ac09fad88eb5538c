/*
 * Turns a scope into its wire text and back, matching "company" in any letter case and reading
 * everything else as user.
 */
#include "features/memory/domain/memory_scope.h"

namespace tavrik {

QString wireTextOf(MemoryScope scope)
{
    return scope == MemoryScope::company ? QStringLiteral("company") : QStringLiteral("user");
}

MemoryScope memoryScopeFromWire(const QString *wire)
{
    if (wire && wire->toLower() == QLatin1String("company"))
        return MemoryScope::company;
    return MemoryScope::user;
}

} // namespace tavrik
