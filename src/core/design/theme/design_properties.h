#pragma once

// Dynamic properties by which the theme's style draws ordinary Qt widgets. Set them before a
// widget is first shown.
namespace tavrik::design {

// QPushButton: "filled" (also when unset), "tonal" (secondary container), "outlined", "text",
// "danger", "dangerOutlined" (outlined, in the error colour), "inverse" (a text button on the
// inverse surface of a message bar), "segment" (one of the row of a segmented choice, chosen
// when checked). The colours: theme/button_look.h.
inline constexpr char buttonVariant[] = "variant";
// QPushButton of the "segment" variant: "first", "middle", "last" or "only" in its row, which
// has round ends.
inline constexpr char segmentPosition[] = "tavrikSegment";
// QPushButton: the px of room before its label, in place of the usual side padding, for what
// the button shows there itself (a spinner laid out inside it).
inline constexpr char buttonLeadingRoom[] = "tavrikLeadingRoom";
// Any widget that paints a background: "navigation" (bar, rail and drawer), "card", "page",
// filled whole in the theme's colours (theme/theme_style.h); "brand" (the brand green of the
// splash, dark in both themes) and "inverse" (a message bar), which the widget paints itself. The
// controls standing on a "brand" or "inverse" surface take the colours that read on it
// (colorsOn, theme/surface_colors.h), not the theme's.
inline constexpr char surface[] = "tavrikSurface";
// Any focusable widget: true when its parent's box draws as the field it is in (a composer's
// text field inside the composer): the keyboard focus ring goes around that box, which is
// repainted as the ring comes and goes (it shows a focus of its own only while no ring does).
inline constexpr char ringAroundParent[] = "tavrikRingAroundParent";
// QMenu that paints its rows' icons and texts itself: the height of its rows (an int), with no
// padding above or below their contents; and the room it keeps between an icon and its text,
// which the style leaves after each row's text so that the text still fits.
inline constexpr char menuRowHeight[] = "tavrikMenuRowHeight";
inline constexpr char menuIconGap[] = "tavrikMenuIconGap";
// A text field (QLineEdit, QPlainTextEdit, QTextEdit): true while what it holds is refused; its
// border takes the error colour, focused or not. Read when the field is painted.
inline constexpr char fieldError[] = "tavrikFieldError";
// QPlainTextEdit, QTextEdit: true for a text area that stands inside a box drawn by its owner
// (the composer's): no field border, padding or fill of its own. Set before it is first shown.
inline constexpr char bareField[] = "tavrikBareField";

} // namespace tavrik::design
