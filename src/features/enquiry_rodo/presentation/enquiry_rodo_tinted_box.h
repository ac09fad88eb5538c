#pragma once

#include "core/design/cards/tinted_box.h"

namespace tavrik {

// A rounded box painted in colours of the scheme: the done box, the ambiguity card, the order
// box and the read-failure notice.
class EnquiryRodoTintedBox : public TintedBox
{
public:
    enum class Tone { done, primary, warning };

    explicit EnquiryRodoTintedBox(Tone tone, QWidget *parent = nullptr);
};

} // namespace tavrik
