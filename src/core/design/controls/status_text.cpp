/*
 * Resolves an optional intent to a colour of the current theme and sets it on the text block.
 */
#include "core/design/controls/status_text.h"

#include "core/design/theme/theme_host.h"

namespace tavrik {

StatusText::StatusText(const QString &text, std::optional<StatusIntent> intent, TextRole role,
                       QWidget *parent)
    : TextBlock(text, role, parent)
    , m_intent(intent)
{
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &StatusText::recolour);
    recolour();
}

void StatusText::setIntent(std::optional<StatusIntent> intent)
{
    m_intent = intent;
    recolour();
}

void StatusText::recolour()
{
    // setColor() stores a fixed colour, hence the new lookup on each theme change. setColorRole()
    // also clears the colour an earlier intent left.
    if (m_intent)
        setColor(ThemeHost::current().statusColors().forIntent(*m_intent));
    else
        setColorRole(TextColor::onSurfaceVariant);
}

} // namespace tavrik
