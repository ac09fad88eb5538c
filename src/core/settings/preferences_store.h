#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The device's key-value store of small preferences (theme, language, recent searches, chat
// history). Reads and writes work on memory; persisting happens behind the scenes, and a failed
// write is not reported: the preference on screen has already changed.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    // The text under the key; none when absent or stored as something else.
    virtual std::optional<QString> string(const QString &key) const = 0;
    virtual std::optional<QStringList> stringList(const QString &key) const = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
    virtual void remove(const QString &key) = 0;
};

} // namespace tavrik
