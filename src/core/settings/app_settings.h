#pragma once

#include <QString>

#include <optional>

namespace tavrik {

enum class ThemeMode { System, Light, Dark };

// The theme mode's stored name: "system", "light" or "dark".
QString themeModeName(ThemeMode mode);
// The mode whose name equals the text exactly; System for anything else.
ThemeMode themeModeFromName(const QString &name);

// The user's display preferences: theme mode and, optionally, the interface language.
struct AppSettings
{
    ThemeMode themeMode = ThemeMode::System;
    std::optional<QString> locale; // language code; none follows the device

    AppSettings copyWith(ThemeMode mode) const { return {mode, locale}; }

    friend bool operator==(const AppSettings &, const AppSettings &) = default;
};

} // namespace tavrik
