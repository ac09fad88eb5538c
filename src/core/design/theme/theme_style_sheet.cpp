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

void addFields(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    const FieldBorder border = AppTheme::fieldBorder(t.isDark());
    const QString fields = "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, "
                           "QDateEdit, QComboBox";
    s.rule(fields, QStringLiteral("background: %1; color: %2; border: %3px solid %4; "
                                  "border-radius: %5px; padding: %6px %7px; "
                                  "selection-background-color: %8; selection-color: %9; ")
                           .arg(css(t.components().cardFill), css(t.components().defaultText))
                           .arg(border.width)
                           .arg(css(border.color))
                           .arg(border.radius)
                           .arg(tokens::fieldVerticalPadding)
                           .arg(tokens::fieldHorizontalPadding)
                           .arg(css(c.primaryContainer), css(c.onPrimaryContainer)) +
                       s.font(TextRole::bodyLarge));
    // The focused border is 1 px wider; the padding gives it back so the text does not move.
    QStringList focused;
    for (const QString &f : fields.split(QStringLiteral(", ")))
        focused << f + QStringLiteral(":focus");
    s.rule(focused.join(QStringLiteral(", ")),
           QStringLiteral("border: 2px solid %1; padding: %2px %3px;")
               .arg(css(c.primary))
               .arg(tokens::fieldVerticalPadding - 1)
               .arg(tokens::fieldHorizontalPadding - 1));
    // A drop-down is a field with an arrow: the arrow stands on the field's own colour (no
    // button bar of the base style), and the list opens below the field with its first item
    // at the top, not over the field with a strip above it.
    s.rule("QComboBox", "combobox-popup: 0;");
    s.rule("QComboBox::drop-down", "subcontrol-origin: padding; subcontrol-position: center right; "
                                   "width: 40px; border: none; background: transparent;");
    s.rule("QComboBox::down-arrow",
           QStringLiteral("image: url(:/assets/design/drop_down_arrow_%1.svg); width: 24px; "
                          "height: 24px;")
               .arg(t.isDark() ? QStringLiteral("dark") : QStringLiteral("light")));
    s.rule("QComboBox QAbstractItemView",
           QStringLiteral("background: %1; color: %2; border: 1px solid %3; outline: 0; "
                          "padding: 4px 0; margin: 0;")
               .arg(css(t.components().cardFill), css(t.components().defaultText),
                    css(c.outlineVariant)));
    s.rule("QComboBox QAbstractItemView::item", "min-height: 40px;");
    s.rule("QComboBox QAbstractItemView::item:selected",
           "background: " + css(c.primaryContainer) + "; color: " + css(c.onPrimaryContainer) +
               ";");
    QStringList disabled;
    for (const QString &f : fields.split(QStringLiteral(", ")))
        disabled << f + QStringLiteral(":disabled");
    s.rule(disabled.join(QStringLiteral(", ")),
           "color: " + css(c.onSurface, 0.38) + "; border-color: " + css(c.onSurface, 0.12) + ";");
}

void addNavigationAndSurfaces(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    const ComponentColors &k = t.components();
    s.rule("QMenu", "background: " + css(c.surfaceContainer) +
                        "; border: none; border-radius: 4px; padding: 8px 0; color: " +
                        css(k.defaultText) + ";");
    s.rule("QMenu::item", "padding: 8px 16px; background: transparent;");
    s.rule("QMenu::item:selected", "background: " + css(c.onSurface, 0.08) + ";");
    s.rule("QMenu::separator", "height: 1px; margin: 8px 0; background: " + css(k.divider) + ";");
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
    addFields(sheet, theme);
    addNavigationAndSurfaces(sheet, theme);
    return sheet.text();
}

} // namespace tavrik
