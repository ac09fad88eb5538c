/*
 * Colours, measures and draws text fields, and lends its panel, palette and measures to
 * drop-downs. Colours arrive two ways: applyTheme sets them for whole widget classes, and
 * followTheme sets them on each multi-line field itself. Layout rests on one measure, chrome:
 * sizeFromContents adds it around a line edit's text and contentsRect takes it off again, so the
 * two must stay in step. Line edits are drawn through drawPrimitive and multi-line fields through
 * drawControl, both ending in paintPanel, which takes the fill from the given palette but the
 * border from the current theme.
 */
#include "core/design/theme/field_style.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyleOptionFrame>
#include <QTextEdit>

namespace tavrik {

namespace {

// A multi-line field: a plain or rich text edit, unless it stands bare inside its owner's box.
bool isTextArea(const QWidget *widget)
{
    // A null widget fails both casts, so the property is not read from it.
    return (qobject_cast<const QPlainTextEdit *>(widget) ||
            qobject_cast<const QTextEdit *>(widget)) &&
           !widget->property(design::bareField).toBool();
}

bool isRefused(const QWidget *widget)
{
    // A property that was never set reads as false, so a field counts as accepted until told
    // otherwise.
    return widget && widget->property(design::fieldError).toBool();
}

// A line edit that draws as a field of its own, not the frameless edit inside an
// editable drop-down.
bool isFramedLineEdit(const QStyleOption *option)
{
    // The cast gives null for an option of another type, which then counts as unframed.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    return frame && frame->lineWidth > 0;
}

// The first match wins: refusal hides the disabled and focused colours, and a disabled field stays
// faint even if its state still carries focus.
QColor borderColour(const AppTheme &theme, QStyle::State state, bool refused)
{
    if (refused)
        return theme.colors().error;
    if (!(state & QStyle::State_Enabled))
        return color::withOpacity(theme.colors().onSurface, 0.12);
    if (state & QStyle::State_HasFocus)
        return theme.colors().primary;
    return AppTheme::fieldBorder(theme.isDark()).color;
}

} // namespace

void FieldStyle::paintPanel(QPainter *painter, const QRect &rect, const QPalette &palette,
                            QStyle::State state, bool refused)
{
    const AppTheme &theme = ThemeHost::current();
    const FieldBorder border = AppTheme::fieldBorder(theme.isDark());
    // Focus widens the border only on an enabled field, in step with borderColour; a refused field
    // that has focus gets the wider border in the error colour.
    const bool focused = (state & QStyle::State_HasFocus) && (state & QStyle::State_Enabled);
    // The focused border is a pixel wider, inward: the padding gives that pixel back.
    const int width = focused ? border.width + 1 : border.width;
    const QRectF outer(rect);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    // A painter path fills by the odd-even rule by default, so the inner rectangle cuts a hole and
    // just the ring between the two is painted. Taking the width off the inner radius keeps both
    // curves on the same centre.
    QPainterPath ring;
    ring.addRoundedRect(outer, border.radius, border.radius);
    ring.addRoundedRect(inner, border.radius - width, border.radius - width);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The border lies over the fill, as a faint (disabled) border shows the card colour through.
    painter->setBrush(palette.brush(QPalette::Base));
    painter->drawRoundedRect(outer, border.radius, border.radius);
    painter->setBrush(borderColour(theme, state, refused));
    painter->drawPath(ring);
    painter->restore();
}

QRect FieldStyle::contentsRect(const QRect &rect)
{
    // Chrome counts both sides, so half of it is the inset of one side. With a 1 px border that is
    // 17 across and 13 down: a field of 200 by 48 leaves 166 by 22 for its text.
    const QSize inset = chrome() / 2;
    return rect.adjusted(inset.width(), inset.height(), -inset.width(), -inset.height());
}

QSize FieldStyle::chrome()
{
    // No theme is passed in, so the light border's width stands for both; the measures fit the
    // painted border while the two themes share one width.
    const int border = AppTheme::fieldBorder(false).width;
    return {2 * (tokens::fieldHorizontalPadding + border),
            2 * (tokens::fieldVerticalPadding + border)};
}

QPalette FieldStyle::palette(const AppTheme &theme)
{
    const ColorScheme &c = theme.colors();
    const QColor fill = theme.components().cardFill;
    const QColor text = theme.components().defaultText;
    const QColor disabledText = color::withOpacity(c.onSurface, 0.38);
    // Starting from the theme's palette keeps its values for the roles not set below.
    QPalette p = theme.palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, fill);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = group == QPalette::Disabled ? disabledText : text;
        for (QPalette::ColorRole role :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            p.setColor(group, role, ink);
        // The hint is the text at half its opacity.
        QColor hint = ink;
        // Adding one before halving rounds an odd alpha up: an opaque 255 becomes 128.
        hint.setAlpha((ink.alpha() + 1) / 2);
        p.setColor(group, QPalette::PlaceholderText, hint);
        // The selection colours are the same in all three groups, so selected text keeps its look
        // when the window becomes inactive.
        p.setColor(group, QPalette::Highlight, c.primaryContainer);
        p.setColor(group, QPalette::HighlightedText, c.onPrimaryContainer);
    }
    return p;
}

void FieldStyle::applyTheme(const AppTheme &theme) const
{
    const QPalette fields = palette(theme);
    const QFont font = theme.font(TextRole::bodyLarge);
    // Setting by class name covers derived classes too. QComboBox is in the list so that a
    // drop-down matches the fields beside it.
    for (const char *type : {"QLineEdit", "QComboBox", "QPlainTextEdit", "QTextEdit"}) {
        QApplication::setPalette(fields, type);
        QApplication::setFont(font, type);
    }
}

void FieldStyle::followTheme(QWidget *widget, const AppTheme &theme) const
{
    // A text area's own palette reaches its viewport, which fills the field.
    if (isTextArea(widget))
        widget->setPalette(palette(theme));
}

// Stops a bare area's viewport from painting its own background, so that the owner's box shows
// behind the text. The property is read at this moment; setting it afterwards does not remove the
// fill until the widget is polished again.
void FieldStyle::polish(QWidget *widget) const
{
    if (!widget->property(design::bareField).toBool())
        return;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->setAutoFillBackground(false);
}

void FieldStyle::unpolish(QWidget *widget) const
{
    // A default palette drops the one followTheme set, and the widget inherits its colours again.
    // Bare areas are not text areas to isTextArea, so they reach the second branch, which undoes
    // polish.
    if (isTextArea(widget))
        widget->setPalette(QPalette());
    else if (widget->property(design::bareField).toBool())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            area->viewport()->setAutoFillBackground(true);
}

bool FieldStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                               const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == QStyle::PE_PanelLineEdit && isFramedLineEdit(option)) {
        paintPanel(painter, option->rect, option->palette, option->state, isRefused(widget));
        return true;
    }
    // Drawn with the panel.
    return element == QStyle::PE_FrameLineEdit && isFramedLineEdit(option);
}

bool FieldStyle::drawControl(const QStyle &, QStyle::ControlElement element,
                             const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // Other framed widgets, and bare areas, are turned away here and get no field panel.
    if (element != QStyle::CE_ShapedFrame || !isTextArea(widget))
        return false;
    paintPanel(painter, option->rect, option->palette, option->state, isRefused(widget));
    return true;
}

std::optional<QRect> FieldStyle::subElementRect(const QStyle &, QStyle::SubElement element,
                                                const QStyleOption *option,
                                                const QWidget *widget) const
{
    // Both kinds of field use the same inset, so their text starts at the same distance from the
    // edge.
    if (element == QStyle::SE_LineEditContents && isFramedLineEdit(option))
        return contentsRect(option->rect);
    if (element == QStyle::SE_ShapedFrameContents && isTextArea(widget))
        return contentsRect(option->rect);
    return std::nullopt;
}

std::optional<QSize> FieldStyle::sizeFromContents(const QStyle &, QStyle::ContentsType type,
                                                  const QStyleOption *option,
                                                  const QSize &contentsSize, const QWidget *) const
{
    // The reverse of contentsRect: contents of 100 by 22 ask for a field of 134 by 48 with a 1 px
    // border.
    if (type == QStyle::CT_LineEdit && isFramedLineEdit(option))
        return contentsSize + chrome();
    return std::nullopt;
}

std::optional<int> FieldStyle::styleHint(const QStyle &, QStyle::StyleHint hint,
                                         const QStyleOption *, const QWidget *,
                                         QStyleHintReturn *) const
{
    // The same small bullet for every hidden character on every platform.
    if (hint == QStyle::SH_LineEdit_PasswordCharacter)
        return 0x2022;
    return std::nullopt;
}

} // namespace tavrik
