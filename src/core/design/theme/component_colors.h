#pragma once

#include "core/design/theme/brightness.h"

#include <QColor>

#include <optional>

namespace tavrik {

// The component colours that are fixed per brightness rather than derived from the palette.
struct ComponentColors
{
    QColor cardFill;                  // also the fill of text fields
    std::optional<QColor> cardBorder; // 1 px, inside the edge; none in the light theme
    QColor fieldBorder;               // unfocused text field, 1 px
    QColor navigationBackground;      // navigation bar, rail and drawer
    QColor navigationIndicator;
    QColor divider;
    QColor defaultText; // every text style

    static ComponentColors of(Brightness brightness);
};

} // namespace tavrik
