#pragma once

#include "features/memory/domain/memory_scope.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One fact the server's assistant keeps about the company or the signed-in user.
struct MemoryFact
{
    // Shown when the server names no source.
    static inline const QString noSource = QStringLiteral("—");

    QString name; // the server's identifier, sent back by every change
    QString text; // trimmed
    MemoryScope scope = MemoryScope::user;
    QString sourceLabel = noSource;
    bool confirmed = false; // a person confirmed it; otherwise the system inferred it
    std::optional<QDateTime> confirmedAt;
    std::optional<QDateTime> createdAt;

    // Reads any object: missing or odd members give the defaults, never a failure. A fact
    // without a `scope` member takes `defaultScope` (user unless the list says otherwise).
    static MemoryFact fromJson(const QJsonObject &json,
                               std::optional<MemoryScope> defaultScope = std::nullopt);
    QJsonObject toJson() const;

    // The dates do not count.
    friend bool operator==(const MemoryFact &a, const MemoryFact &b)
    {
        return a.name == b.name && a.text == b.text && a.scope == b.scope &&
               a.sourceLabel == b.sourceLabel && a.confirmed == b.confirmed;
    }
};

size_t qHash(const MemoryFact &fact, size_t seed = 0);

} // namespace tavrik
