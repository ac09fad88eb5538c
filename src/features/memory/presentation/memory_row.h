#pragma once

#include "features/memory/domain/memory_fact.h"

#include <QList>
#include <QString>

namespace tavrik {

class AppLocalizations;

// One row of the memory list: a section's heading, one fact, or the line that stands for a
// section without facts.
struct MemoryRow
{
    enum class Kind { heading, fact, emptySection };

    Kind kind = Kind::fact;
    MemoryScope scope = MemoryScope::user;
    MemoryFact fact; // of a fact row
    QString text;    // of a heading or an empty section

    bool isFact() const { return kind == Kind::fact; }

    friend bool operator==(const MemoryRow &, const MemoryRow &) = default;
};

// "About company" with its facts in the list's order (or its empty line), then "About me" with
// its own.
QList<MemoryRow> memoryRows(const QList<MemoryFact> &facts, const AppLocalizations &l10n);

} // namespace tavrik
