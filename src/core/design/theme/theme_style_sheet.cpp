#include "core/design/theme/theme_style_sheet.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/surface_colors.h"

#include <QStringList>

#include <cmath>

namespace tavrik {

namespace {

QString css(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QString css(const QColor &c, double opacity)
{
    return css(color::withOpacity(c, opacity));
}

class Sheet
{
public:
    explicit Sheet(const AppTheme &theme)
        : m_theme(theme)
    {
    }

    // The font declarations of a role at the theme's text scale.
    QString font(TextRole role) const
    {
        const TextStyle &s = m_theme.textStyle(role);
        return QStringLiteral("font-size: %1px; font-weight: %2;")
            .arg(std::lround(s.size * m_theme.textScale()))
            .arg(s.weight);
    }

    void rule(const QString &selector, const QString &body)
    {
        QStringList selectors = selector.split(QStringLiteral(", "));
        for (QString &each : selectors)
            each.prepend(m_scope);
        m_parts << selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + body +
                       QStringLiteral(" }");
    }

    // The rules added meanwhile hold only for widgets under those `scope` selects ("" for all).
    void setScope(const QString &scope)
    {
        m_scope = scope.isEmpty() ? scope : scope + QLatin1Char(' ');
    }

    QString text() const { return m_parts.join(QLatin1Char('\n')); }

private:
    const AppTheme &m_theme;
    QStringList m_parts;
    QString m_scope;
};

// The buttons in the colours of `c`: the theme's, or those of a surface the rules are scoped to.
void addButtons(Sheet &s, const ColorScheme &c)
{
    const QString shape = QStringLiteral("border-radius: %1px; min-height: %2px; padding: 0 %3px;")
                              .arg(tokens::controlRadius)
                              .arg(tokens::buttonHeight)
                              .arg(tokens::buttonHorizontalPadding);
    s.rule("QPushButton", shape + "border: none; background: " + css(c.primary) +
                              "; color: " + css(c.onPrimary) + "; " + s.font(TextRole::labelLarge));
    s.rule("QPushButton:hover",
           "background: " + css(color::over(c.primary, c.onPrimary, 0.08)) + ";");
    s.rule("QPushButton:pressed",
           "background: " + css(color::over(c.primary, c.onPrimary, 0.10)) + ";");
    s.rule("QPushButton:disabled",
           "background: " + css(c.onSurface, 0.12) + "; color: " + css(c.onSurface, 0.38) + ";");

    // The outlined button's 1 px border sits inside the same 48 px.
    s.rule("QPushButton[variant=\"outlined\"]",
           "background: transparent; color: " + css(c.primary) + "; border: 1px solid " +
               css(c.outline) + "; min-height: " + QString::number(tokens::buttonHeight - 2) +
               "px;");
    s.rule("QPushButton[variant=\"outlined\"]:hover", "background: " + css(c.primary, 0.08) + ";");
    s.rule("QPushButton[variant=\"outlined\"]:pressed",
           "background: " + css(c.primary, 0.10) + ";");
    s.rule("QPushButton[variant=\"outlined\"]:disabled",
           "background: transparent; color: " + css(c.onSurface, 0.38) +
               "; border-color: " + css(c.onSurface, 0.12) + ";");

    s.rule("QPushButton[variant=\"text\"]",
           "background: transparent; color: " + css(c.primary) + "; padding: 0 12px;");
    s.rule("QPushButton[variant=\"text\"]:hover", "background: " + css(c.primary, 0.08) + ";");
    s.rule("QPushButton[variant=\"text\"]:pressed", "background: " + css(c.primary, 0.10) + ";");
    s.rule("QPushButton[variant=\"text\"]:disabled",
           "background: transparent; color: " + css(c.onSurface, 0.38) + ";");

    s.rule("QPushButton[variant=\"tonal\"]", "background: " + css(c.secondaryContainer) +
                                                 "; color: " + css(c.onSecondaryContainer) + ";");
    s.rule("QPushButton[variant=\"tonal\"]:hover",
           "background: " + css(color::over(c.secondaryContainer, c.onSecondaryContainer, 0.08)) +
               ";");
    s.rule("QPushButton[variant=\"tonal\"]:pressed",
           "background: " + css(color::over(c.secondaryContainer, c.onSecondaryContainer, 0.10)) +
               ";");
    s.rule("QPushButton[variant=\"tonal\"]:disabled",
           "background: " + css(c.onSurface, 0.12) + "; color: " + css(c.onSurface, 0.38) + ";");

    s.rule("QPushButton[variant=\"danger\"]",
           "background: " + css(c.error) + "; color: " + css(c.onError) + ";");
    s.rule("QPushButton[variant=\"danger\"]:hover",
           "background: " + css(color::over(c.error, c.onError, 0.08)) + ";");
    s.rule("QPushButton[variant=\"danger\"]:pressed",
           "background: " + css(color::over(c.error, c.onError, 0.10)) + ";");
    s.rule("QPushButton[variant=\"danger\"]:disabled",
           "background: " + css(c.onSurface, 0.12) + "; color: " + css(c.onSurface, 0.38) + ";");

    s.rule("QPushButton[variant=\"inverse\"]",
           "background: transparent; color: " + css(c.inversePrimary) + "; padding: 0 12px;");
    s.rule("QPushButton[variant=\"inverse\"]:hover, QPushButton[variant=\"inverse\"]:pressed",
           "background: " + css(c.inversePrimary, 0.10) + ";");

    // Keyboard focus is shown by the focus ring alone, not by the style's dotted frame.
    s.rule("QAbstractButton", "outline: none;");
    s.rule("QToolButton", "background: transparent; border: none; border-radius: 20px; "
                          "min-width: 40px; min-height: 40px; color: " +
                              css(c.onSurfaceVariant) + ";");
    s.rule("QToolButton:hover", "background: " + css(c.onSurface, 0.08) + ";");
    s.rule("QToolButton:pressed", "background: " + css(c.onSurface, 0.10) + ";");
}

} // namespace

QString buildThemeStyleSheet(const AppTheme &theme)
{
    Sheet sheet(theme);
    addButtons(sheet, theme.colors());
    // The brand surface (the splash) is dark in both themes: the buttons on it take the dark
    // theme's colours, which the light theme's own would not read on.
    if (!theme.isDark()) {
        sheet.setScope(QStringLiteral("[tavrikSurface=\"brand\"]"));
        addButtons(sheet, colorsOf(Brightness::dark));
        sheet.setScope({});
    }
    return sheet.text();
}

} // namespace tavrik
