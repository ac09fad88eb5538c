#pragma once

#include "core/design/controls/text_block.h"

namespace tavrik {

// A title that flies between two pages: a list card's title and the detail page's header carry
// the same tag, and HeroFlight moves the title from one to the other while the page changes.
class HeroTitle : public TextBlock
{
    Q_OBJECT
public:
    HeroTitle(const QString &tag, const QString &text, TextRole role,
              std::optional<int> maxLines = std::nullopt, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }

    // The visible title with that tag on a page, or null.
    static HeroTitle *findIn(QWidget *page, const QString &tag);

private:
    QString m_tag;
};

} // namespace tavrik
