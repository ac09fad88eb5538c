#pragma once

#include "core/design/theme/app_theme.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavrik {

class ThemeStyle;

// The theme the application shows now. The root view installs a theme here; the custom-painted
// components read it while they paint, and the ordinary widgets get its palette and fonts
// through QApplication and their look from the theme's style (theme_style.h). Until something is
// installed the light theme at scale 1 applies.
class ThemeHost : public QObject
{
    Q_OBJECT
public:
    static ThemeHost &instance();
    static const AppTheme &current() { return instance().m_theme; }

    // Makes the theme current and applies it to the application (its style over Fusion, its
    // palette, fonts and the style's class fonts and palettes), then re-applies the text styles
    // given through styleText.
    void install(const AppTheme &theme);

    // Gives a label or other text widget the font of a role at the current text scale, and
    // keeps it in step when a theme with another text scale is installed.
    static void styleText(QWidget *widget, TextRole role);

Q_SIGNALS:
    void themeChanged();

private:
    explicit ThemeHost(QObject *parent);

    AppTheme m_theme;
    QPointer<ThemeStyle> m_style;
};

} // namespace tavrik
