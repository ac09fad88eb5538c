/*
 * Turns a theme's colours, text styles and field measures into one text of Qt style sheet rules.
 * Each add function reads the theme and appends its group of rules to a shared Sheet, which joins
 * them in the order they came. That order matters: of two rules of equal weight that match the
 * same widget, the later one wins, so state rules stand after the plain rule they change. The text
 * is a snapshot, so a changed theme or text scale needs a new build.
 */
#include "core/design/theme/theme_style_sheet.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"

#include <QStringList>

#include <cmath>

namespace tavrik {

namespace {

// Writes a colour as style sheet text. The short hex form has no alpha, so it serves opaque
// colours only; others carry alpha on the 0 to 255 scale, as in rgba(0, 0, 0, 128) for
// half-transparent black.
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

// Collects rules in call order. It keeps a reference to the theme, not a copy, so the theme must
// outlive it.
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
        // Rounded to whole pixels after scaling: a size of 14 at scale 1.25 is 17.5 and comes out
        // as 18px.
        const TextStyle &s = m_theme.textStyle(role);
        return QStringLiteral("font-size: %1px; font-weight: %2;")
            .arg(std::lround(s.size * m_theme.textScale()))
            .arg(s.weight);
    }

    // The body is inserted as it is, so callers end each declaration with a semicolon before
    // adding another.
    void rule(const QString &selector, const QString &body)
    {
        m_parts << selector + QStringLiteral(" { ") + body + QStringLiteral(" }");
    }

    QString text() const { return m_parts.join(QLatin1Char('\n')); }

private:
    const AppTheme &m_theme;
    QStringList m_parts;
};

void addFields(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    const FieldBorder border = AppTheme::fieldBorder(t.isDark());
    // Also split below to build the focused and disabled selectors, so the names must stay
    // separated by exactly a comma and one space.
    const QString fields = "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, "
                           "QDateEdit, QComboBox";
    // Each arg call fills the lowest-numbered places still open, so the calls must follow the
    // numbering. The font declarations are joined on after the last of them.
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
    // The state goes on every name: added once to the whole list it would bind to QComboBox alone,
    // and the other fields would match without focus.
    for (const QString &f : fields.split(QStringLiteral(", ")))
        focused << f + QStringLiteral(":focus");
    // The sum works out for a resting border of 1 px: with a padding of 8, 1 + 8 and 2 + 7 both
    // put the text 9 px in.
    s.rule(focused.join(QStringLiteral(", ")),
           QStringLiteral("border: 2px solid %1; padding: %2px %3px;")
               .arg(css(c.primary))
               .arg(tokens::fieldVerticalPadding - 1)
               .arg(tokens::fieldHorizontalPadding - 1));
    // A drop-down is a field with an arrow: the arrow stands on the field's own colour (no
    // button bar of the base style), and the list opens below the field with its first item
    // at the top, not over the field with a strip above it.
    s.rule("QComboBox", "combobox-popup: 0;");
    // Placed inside the field's border, so the border stays whole around the arrow.
    s.rule("QComboBox::drop-down", "subcontrol-origin: padding; subcontrol-position: center right; "
                                   "width: 40px; border: none; background: transparent;");
    // The arrow's colour is part of the picture, hence one file for each brightness of theme.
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
    // Changes the border's colour only; its width and radius still come from the plain rule.
    s.rule(disabled.join(QStringLiteral(", ")),
           "color: " + css(c.onSurface, 0.38) + "; border-color: " + css(c.onSurface, 0.12) + ";");
}

// Radio buttons drawn here rather than by Fusion, whose ring is the window colour darkened and
// all but vanishes on the dark surfaces: a ring in the muted text colour, the primary colour
// with a dot when chosen.
void addRadioButtons(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    s.rule("QRadioButton", "spacing: 12px;");
    // The width leaves out the border: 16 + 2 + 2 makes 20 px across, and a radius of 10 is half
    // of that, which gives a circle. Change the three together.
    s.rule("QRadioButton::indicator", "width: 16px; height: 16px; border-radius: 10px; border: 2px "
                                      "solid " +
                                          css(c.onSurfaceVariant) + "; background: transparent;");
    // The dot is solid to 60% of the gradient's radius and gone at 70%; the short ramp between
    // softens its edge.
    s.rule("QRadioButton::indicator:checked",
           "border-color: " + css(c.primary) +
               "; background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, "
               "stop: 0 " +
               css(c.primary) + ", stop: 0.6 " + css(c.primary) + ", stop: 0.7 transparent);");
    // Stands after the checked rule with equal weight, so a button both chosen and disabled takes
    // this ring colour and keeps its dot.
    s.rule("QRadioButton::indicator:disabled", "border-color: " + css(c.onSurface, 0.38) + ";");
}

void addNavigationAndSurfaces(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    const ComponentColors &k = t.components();
    s.rule("QTabWidget::pane", "border: none;");
    s.rule("QTabBar", "background: transparent; border: none;");
    // The transparent line holds the place of the selected tab's underline, so selecting a tab
    // does not move its text; 9 px of padding and 3 px of line match the 12 px above.
    s.rule("QTabBar::tab", "background: transparent; border: none; border-bottom: 3px solid "
                           "transparent; padding: 12px 16px 9px 16px; color: " +
                               css(c.onSurfaceVariant) + "; " + s.font(TextRole::titleSmall));
    s.rule("QTabBar::tab:selected",
           "color: " + css(c.primary) + "; border-bottom: 3px solid " + css(c.primary) + ";");
    // Sets the background alone, so a selected tab keeps its colour and underline under the
    // pointer.
    s.rule("QTabBar::tab:hover", "background: " + css(c.onSurface, 0.08) + ";");
    // The numbers are the values of QFrame::HLine here and QFrame::VLine below; fixing the
    // thickness at 1 px makes the background itself the line.
    s.rule("QFrame[frameShape=\"4\"]",
           "border: none; background: " + css(k.divider) + "; max-height: 1px; min-height: 1px;");
    s.rule("QFrame[frameShape=\"5\"]",
           "border: none; background: " + css(k.divider) + "; max-width: 1px; min-width: 1px;");
    s.rule("QDialog", "background: " + css(c.dialogBackground) + ";");
    s.rule("QScrollArea, QAbstractScrollArea", "border: none;");
    s.rule("QToolTip", "background: " + css(c.inverseSurface) +
                           "; color: " + css(c.onInverseSurface) +
                           "; border: none; border-radius: 4px; padding: 4px 8px; " +
                           s.font(TextRole::bodySmall));
    s.rule("QMenu", "background: " + css(c.surfaceContainer) +
                        "; border: none; border-radius: 4px; padding: 8px 0; color: " +
                        css(k.defaultText) + ";");
    s.rule("QMenu::item", "padding: 8px 16px; background: transparent;");
    // A thin tint laid over the menu's own background, which shows through.
    s.rule("QMenu::item:selected", "background: " + css(c.onSurface, 0.08) + ";");
    s.rule("QMenu::separator", "height: 1px; margin: 8px 0; background: " + css(k.divider) + ";");
}

void addScrollBars(Sheet &s, const AppTheme &t)
{
    const ColorScheme &c = t.colors();
    s.rule("QScrollBar:vertical", "background: transparent; width: 10px; margin: 0;");
    s.rule("QScrollBar:horizontal", "background: transparent; height: 10px; margin: 0;");
    // The margin takes 2 px from each side of the 10 px bar, leaving a handle 6 px thick, whose
    // radius of 3 rounds its ends fully.
    s.rule("QScrollBar::handle",
           "background: " + css(c.outlineVariant) + "; border-radius: 3px; margin: 2px;");
    s.rule("QScrollBar::handle:hover", "background: " + css(c.outline) + ";");
    // Keeps the handle large enough to grab when the content is very long.
    s.rule("QScrollBar::handle:vertical", "min-height: 32px;");
    s.rule("QScrollBar::handle:horizontal", "min-width: 32px;");
    // No size for the arrow buttons, so the handle has the bar's whole length to travel.
    s.rule("QScrollBar::add-line, QScrollBar::sub-line", "width: 0; height: 0; border: none;");
    s.rule("QScrollBar::add-page, QScrollBar::sub-page", "background: none;");
}

} // namespace

QString buildThemeStyleSheet(const AppTheme &theme)
{
    Sheet sheet(theme);
    addFields(sheet, theme);
    addRadioButtons(sheet, theme);
    addNavigationAndSurfaces(sheet, theme);
    addScrollBars(sheet, theme);
    return sheet.text();
}

} // namespace tavrik
