#pragma once

#include "core/design/states/centered_message.h"
#include "core/design/states/state_tone.h"

namespace tavrik {

class AppLocalizations;

// A screen or section with nothing to show: the icon in the outline colour (the success colour
// for the success tone), the title ("Nothing here yet" unless given), the message and up to two
// buttons.
class EmptyView : public CenteredMessage
{
    Q_OBJECT
public:
    struct Content
    {
        char32_t icon = 0;
        std::optional<QString> title;
        std::optional<QString> message;
        std::optional<QString> primaryLabel;
        std::function<void()> primaryAction;
        std::optional<QString> secondaryLabel;
        std::function<void()> secondaryAction;
        StateTone tone = StateTone::neutral;
    };

    EmptyView(const AppLocalizations &l10n, Content content, QWidget *parent = nullptr);
};

} // namespace tavrik
