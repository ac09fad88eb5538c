#pragma once

#include "core/design/states/centered_message.h"

namespace tavrik {

// A finished state ("Nothing needs you right now"): the success icon in the success colour, the
// title and the message, compact, without buttons.
class SuccessView : public CenteredMessage
{
    Q_OBJECT
public:
    explicit SuccessView(QString title, std::optional<QString> message = std::nullopt,
                         QWidget *parent = nullptr);
};

} // namespace tavrik
