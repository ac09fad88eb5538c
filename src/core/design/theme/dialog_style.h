#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Dialogs (the platform's file and message dialogs among them) stand on the theme's dialog
// background rather than the window's.
class DialogStyle final : public StylePart
{
public:
    void applyTheme(const AppTheme &theme) const override;
};

} // namespace tavrik
