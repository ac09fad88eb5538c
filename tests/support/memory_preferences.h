/*
 * Backs the preferences interface with a single hash that the setters overwrite and the typed
 * getters read, so a value comes back only through the getter matching its stored type.
 */
#pragma once

#include "core/settings/preferences_store.h"

#include <QHash>
#include <QVariant>

namespace tavrik::test {

// Preferences held in memory; `values` is open so tests can seed and inspect it.
class MemoryPreferences final : public PreferencesStore
{
public:
    QHash<QString, QVariant> values;

    std::optional<QString> string(const QString &key) const override
    {
        const QVariant value = values.value(key);
        // A missing key yields an invalid QVariant, which fails this check too; a stored empty
        // string passes and is returned.
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }
    std::optional<QStringList> stringList(const QString &key) const override
    {
        const QVariant value = values.value(key);
        // QVariant could convert a lone QString to a one-item list; checking the exact type gives
        // nullopt instead.
        if (value.typeId() != QMetaType::QStringList)
            return std::nullopt;
        return value.toStringList();
    }
    void setString(const QString &key, const QString &value) override { values.insert(key, value); }
    void setStringList(const QString &key, const QStringList &value) override
    {
        values.insert(key, value);
    }
    void remove(const QString &key) override { values.remove(key); }
};

} // namespace tavrik::test
