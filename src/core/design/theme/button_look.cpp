#include "core/design/theme/button_look.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/color_scheme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"

#include <QWidget>

namespace tavrik {

namespace {

constexpr double hoverOpacity = 0.08;
constexpr double pressedOpacity = 0.10;

double overlayOpacity(ButtonState state)
{
    return state == ButtonState::pressed ? pressedOpacity : hoverOpacity;
}

// A button filled in `fill` with a label in `ink`: hover and press lay the ink over the fill.
ButtonLook filledLook(const QColor &fill, const QColor &ink, ButtonState state,
                      const ColorScheme &c)
{
    switch (state) {
    case ButtonState::normal:
    case ButtonState::checked:
        return {fill, ink, Qt::transparent};
    case ButtonState::hover:
    case ButtonState::pressed:
        return {color::over(fill, ink, overlayOpacity(state)), ink, Qt::transparent};
    case ButtonState::disabled:
        break;
    }
    return {color::withOpacity(c.onSurface, 0.12), color::withOpacity(c.onSurface, 0.38),
            Qt::transparent};
}

// A button with no fill of its own: hover and press lay its ink over what lies beneath.
ButtonLook bareLook(const QColor &ink, const QColor &border, ButtonState state,
                    const ColorScheme &c)
{
    switch (state) {
    case ButtonState::normal:
    case ButtonState::checked:
        return {Qt::transparent, ink, border};
    case ButtonState::hover:
    case ButtonState::pressed:
        return {color::withOpacity(ink, overlayOpacity(state)), ink, border};
    case ButtonState::disabled:
        break;
    }
    return {Qt::transparent, color::withOpacity(c.onSurface, 0.38),
            border.alpha() > 0 ? color::withOpacity(c.onSurface, 0.12) : QColor(Qt::transparent)};
}

} // namespace

ButtonLook ButtonLook::of(ButtonVariant variant, ButtonState state, const ColorScheme &c)
{
    switch (variant) {
    case ButtonVariant::filled:
        return filledLook(c.primary, c.onPrimary, state, c);
    case ButtonVariant::tonal:
        return filledLook(c.secondaryContainer, c.onSecondaryContainer, state, c);
    case ButtonVariant::danger:
        return filledLook(c.error, c.onError, state, c);
    case ButtonVariant::outlined:
        return bareLook(c.primary, c.outline, state, c);
    case ButtonVariant::dangerOutlined:
        return bareLook(c.error, c.outline, state, c);
    case ButtonVariant::text:
        return bareLook(c.primary, Qt::transparent, state, c);
    case ButtonVariant::segment:
        if (state == ButtonState::checked)
            return {c.secondaryContainer, c.onSecondaryContainer, c.outline};
        // A segment's state shows in the neutral ink, not in the primary colour: pressed as
        // hovered, since the choice it makes shows at once.
        return bareLook(c.onSurface, c.outline,
                        state == ButtonState::pressed ? ButtonState::hover : state, c);
    case ButtonVariant::inverse:
        break;
    }
    // Hover and press alike, and a disabled one keeps its ink: the message bar that shows it
    // goes as soon as its action has been taken.
    const QColor fill = state == ButtonState::hover || state == ButtonState::pressed
                            ? color::withOpacity(c.inversePrimary, pressedOpacity)
                            : QColor(Qt::transparent);
    return {fill, c.inversePrimary, Qt::transparent};
}

ButtonLook ButtonLook::of(const QWidget *button, ButtonState state)
{
    const ButtonVariant variant = buttonVariantOf(button);
    // An inverse button's colours are already those that read on the inverse surface it
    // stands on: they are the theme's own inverse ones.
    const ColorScheme &colors =
        variant == ButtonVariant::inverse ? ThemeHost::current().colors() : colorsOn(button);
    return of(variant, state, colors);
}

ButtonVariant buttonVariantOf(const QWidget *button)
{
    const QString name = button->property(design::buttonVariant).toString();
    if (name == QLatin1String("tonal"))
        return ButtonVariant::tonal;
    if (name == QLatin1String("outlined"))
        return ButtonVariant::outlined;
    if (name == QLatin1String("dangerOutlined"))
        return ButtonVariant::dangerOutlined;
    if (name == QLatin1String("text"))
        return ButtonVariant::text;
    if (name == QLatin1String("danger"))
        return ButtonVariant::danger;
    if (name == QLatin1String("inverse"))
        return ButtonVariant::inverse;
    if (name == QLatin1String("segment"))
        return ButtonVariant::segment;
    return ButtonVariant::filled;
}

} // namespace tavrik
