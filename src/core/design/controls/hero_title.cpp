/*
 * Searches all descendants of a page for a title by its tag; the first match not hidden within the
 * page wins, and a null page gives null.
 */
#include "core/design/controls/hero_title.h"

namespace tavrik {

HeroTitle::HeroTitle(const QString &tag, const QString &text, TextRole role,
                     std::optional<int> maxLines, QWidget *parent)
    : TextBlock(text, role, parent)
    , m_tag(tag)
{
    setMaxLines(maxLines);
}

HeroTitle *HeroTitle::findIn(QWidget *page, const QString &tag)
{
    if (!page)
        return nullptr;
    for (HeroTitle *title : page->findChildren<HeroTitle *>())
        if (title->tag() == tag && title->isVisibleTo(page))
            return title;
    return nullptr;
}

} // namespace tavrik
