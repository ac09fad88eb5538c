/*
 * Flattens the facts into one list of rows, walking the whole list once per scope so that each
 * section keeps the list's order.
 */
#include "features/memory/presentation/memory_row.h"

#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

void appendSection(QList<MemoryRow> &rows, const QList<MemoryFact> &facts, MemoryScope scope,
                   const QString &title, const QString &emptyText)
{
    rows.append({MemoryRow::Kind::heading, scope, {}, title});
    // If the size is still this after the loop, no fact had the scope.
    const qsizetype before = rows.size();
    for (const MemoryFact &fact : facts)
        if (fact.scope == scope)
            rows.append({MemoryRow::Kind::fact, scope, fact, {}});
    if (rows.size() == before)
        rows.append({MemoryRow::Kind::emptySection, scope, {}, emptyText});
}

} // namespace

QList<MemoryRow> memoryRows(const QList<MemoryFact> &facts, const AppLocalizations &l10n)
{
    QList<MemoryRow> rows;
    // An upper bound: without facts there are two headings and two empty lines, and a section with
    // facts needs no empty line.
    rows.reserve(facts.size() + 4);
    appendSection(rows, facts, MemoryScope::company, l10n.memoryAboutCompany(),
                  l10n.memoryNoCompanyFacts());
    appendSection(rows, facts, MemoryScope::user, l10n.memoryAboutMe(), l10n.memoryNoUserFacts());
    return rows;
}

} // namespace tavrik
