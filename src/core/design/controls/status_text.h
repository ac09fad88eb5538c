#pragma once

#include "core/design/controls/text_block.h"
#include "core/status/status_intent.h"

#include <optional>

namespace tavrik {

// A text in a status colour of the theme (success, warning, danger…), or in the muted
// on-surface-variant colour when it has no intent; it follows theme changes. For states that
// are words rather than chips.
class StatusText : public TextBlock
{
    Q_OBJECT
public:
    StatusText(const QString &text, std::optional<StatusIntent> intent,
               TextRole role = TextRole::labelSmall, QWidget *parent = nullptr);

    void setIntent(std::optional<StatusIntent> intent);
    std::optional<StatusIntent> intent() const { return m_intent; }

private:
    void recolour();

    std::optional<StatusIntent> m_intent;
};

} // namespace tavrik
