/*
 * Holds one scope's searches as state and writes each change through to the preferences, from
 * which build() reads them back, an absent entry giving an empty list.
 */
#include "core/search/recent_searches_notifier.h"

#include "core/settings/shared_preferences_provider.h"

namespace tavrik {

QStringList RecentSearchesNotifier::build(Ref &ref)
{
    return ref.watch(sharedPreferencesProvider)->stringList(storageKey()).value_or(QStringList());
}

void RecentSearchesNotifier::record(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        return;
    const QStringList current = state();
    QStringList next{trimmed};
    // With ab, cd, ef, gh, ij held, recording EF gives EF, ab, cd, gh, ij, while recording kl
    // drops ij.
    for (const QString &entry : current) {
        if (next.size() == maxEntries)
            break;
        if (entry.toLower() != trimmed.toLower())
            next.append(entry);
    }
    // Repeating the newest search exactly changes nothing, so nothing is written.
    if (next == current)
        return;
    setState(next);
    ref().read(sharedPreferencesProvider)->setStringList(storageKey(), next);
}

void RecentSearchesNotifier::clear()
{
    if (state().isEmpty())
        return;
    setState({});
    ref().read(sharedPreferencesProvider)->remove(storageKey());
}

NotifierProviderFamily<RecentSearchesNotifier, QString> recentSearchesProvider(
    "recentSearches",
    [](QString scope) { return std::make_unique<RecentSearchesNotifier>(std::move(scope)); },
    Lifetime::KeepAlive);

} // namespace tavrik
