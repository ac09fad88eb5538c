#pragma once

#include <QColor>

class QWidget;

namespace tavrik {

struct ColorScheme;

// The kinds of push button (design::buttonVariant names them on a widget).
enum class ButtonVariant {
    filled,         // the main action: primary fill (also when no variant is named)
    tonal,          // a secondary action: secondary container fill
    outlined,       // a 1 px outline and no fill
    dangerOutlined, // an outlined button whose action destroys or leaves (signing out)
    text,           // the label alone
    danger,         // an action that destroys: error fill
    inverse,        // a text button on the inverse surface of a message bar
    segment,        // one of a row of outlined segments of which one is chosen
};

// `checked` is a chosen segment; the other variants look at rest when checked.
enum class ButtonState { normal, hover, pressed, disabled, checked };

// The colours of a push button in one state: its fill and border (transparent for none) and
// the ink of its label and icon. Whatever paints a part that looks like a button takes its
// colours from here, so that it looks like the buttons next to it.
struct ButtonLook
{
    QColor fill;
    QColor ink;
    QColor border;

    static ButtonLook of(ButtonVariant variant, ButtonState state, const ColorScheme &colors);
    // The look of `button` in `state`, in the colours that read on the surface it stands on.
    static ButtonLook of(const QWidget *button, ButtonState state);

    bool hasBorder() const { return border.alpha() > 0; }
    bool operator==(const ButtonLook &) const = default;
};

// The variant `button` names; filled when it names none (or one not known).
ButtonVariant buttonVariantOf(const QWidget *button);

} // namespace tavrik
