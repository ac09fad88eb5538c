#pragma once

#include "core/design/cards/tinted_box.h"

namespace tavrik {

// A rounded box: the result's banner, the warning and the neutral notes of an imported product,
// the preview's file header.
class BazisToneBox : public TintedBox
{
public:
    enum class Tone { primary, warning, neutral };

    explicit BazisToneBox(Tone tone);
};

} // namespace tavrik
