#pragma once

#include "features/assistant/presentation/markdown_look.h"

#include <memory>

namespace tavrik {

class AppLocalizations;
class AppTheme;

// What every row of the message list is measured and drawn with: the installed theme, the
// interface language and the window's width (bubbles are limited by the window, not the list).
// A new style means every row is laid out again.
struct ChatRowStyle
{
    const AppTheme *theme = nullptr;
    std::shared_ptr<const AppLocalizations> l10n;
    MarkdownLook look;
    int windowWidth = 0;

    static constexpr int rowSpacing = 24; // below every row
    static constexpr double ownBubbleShare = 0.82;
    static constexpr double externalBubbleShare = 0.88;
};

} // namespace tavrik
