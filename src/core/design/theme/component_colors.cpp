/*
 * Picks one of two literal colour sets, dark or otherwise; values are matched by position, so
 * their order must follow the struct's field declarations.
 */
#include "core/design/theme/component_colors.h"

namespace tavrik {

ComponentColors ComponentColors::of(Brightness brightness)
{
    if (brightness == Brightness::dark)
        return {QColor(0x2B382A), QColor(0x3D4A3B), QColor(0x7D8277), QColor(0x1B241A),
                QColor(0x3B4C39), QColor(0x3D4A3B), QColor(0xE6E6E6)};
    return {QColor(0xEDEAE0), std::nullopt,     QColor(0x7F8479), QColor(0xF7F5EE),
            QColor(0xD7DCD3), QColor(0xDAD7CA), QColor(0x1A1C19)};
}

} // namespace tavrik
