#pragma once

#include "core/state/family.h"
#include "core/state/notifier.h"

#include <QStringList>

namespace tavrik {

// The last five texts searched in one list ("deals", "materials", …), newest first, kept in
// the preferences under "search.recent.<scope>".
class RecentSearchesNotifier : public Notifier<QStringList>
{
public:
    static constexpr int maxEntries = 5;

    explicit RecentSearchesNotifier(QString scope)
        : m_scope(std::move(scope))
    {
    }

    QStringList build(Ref &ref) override;
    // Puts the trimmed text first (replacing an entry that differs only in case); texts shorter
    // than two characters are ignored.
    void record(const QString &text);
    void clear();

    QString storageKey() const { return QStringLiteral("search.recent.") + m_scope; }

private:
    QString m_scope;
};

extern NotifierProviderFamily<RecentSearchesNotifier, QString> recentSearchesProvider;

} // namespace tavrik
