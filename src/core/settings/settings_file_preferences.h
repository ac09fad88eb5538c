#pragma once

#include "core/settings/preferences_store.h"

#include <QSettings>

#include <memory>

namespace tavrik {

// Preferences in an INI file in the application's configuration folder (not the Windows
// registry: the chat history entry holds whole conversations). A hand-edited or damaged file
// reads as defaults, never as a failure.
class SettingsFilePreferences final : public PreferencesStore
{
public:
    explicit SettingsFilePreferences(const QString &filePath);

    // <application configuration folder>/settings.ini
    static QString defaultFilePath();

    std::optional<QString> string(const QString &key) const override;
    std::optional<QStringList> stringList(const QString &key) const override;
    void setString(const QString &key, const QString &value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    void remove(const QString &key) override;

    QString filePath() const { return m_settings->fileName(); }
    // Writes pending changes to disk now (QSettings otherwise does so from the event loop).
    void flush();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tavrik
