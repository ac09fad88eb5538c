/*
 * Keeps preferences in an INI file through QSettings. Reads, writes and removals all pass the key
 * through flatKey(), so they meet at the same entry. Reads check the stored type and answer none
 * on a mismatch, while writes change memory first and reach the disk from the event loop or
 * through flush().
 */
#include "core/settings/settings_file_preferences.h"

#include <QDir>
#include <QMetaType>
#include <QStandardPaths>

namespace tavrik {

namespace {

// QSettings reads "a/b" as a group path; our keys are flat names, so a slash is escaped.
QString flatKey(const QString &key)
{
    QString escaped = key;
    // For example, "chat/one" is stored as "chat%2Fone" instead of as "one" in a group "chat".
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return escaped;
}

} // namespace

SettingsFilePreferences::SettingsFilePreferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

QString SettingsFilePreferences::defaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/settings.ini");
}

std::optional<QString> SettingsFilePreferences::string(const QString &key) const
{
    const QVariant value = m_settings->value(flatKey(key));
    // An absent key gives an invalid QVariant, and an unquoted INI value with commas reads as a
    // string list; both answer none here.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> SettingsFilePreferences::stringList(const QString &key) const
{
    const QVariant value = m_settings->value(flatKey(key));
    // INI stores a one-element list as a plain string.
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toStringList();
}

void SettingsFilePreferences::setString(const QString &key, const QString &value)
{
    m_settings->setValue(flatKey(key), value);
}

void SettingsFilePreferences::setStringList(const QString &key, const QStringList &value)
{
    m_settings->setValue(flatKey(key), value);
}

void SettingsFilePreferences::remove(const QString &key)
{
    m_settings->remove(flatKey(key));
}

void SettingsFilePreferences::flush()
{
    m_settings->sync();
}

} // namespace tavrik
