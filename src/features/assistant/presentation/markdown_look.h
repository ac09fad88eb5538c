#pragma once

#include <QColor>
#include <QFont>

namespace tavrik {

class AppTheme;

// How answers' Markdown looks at a theme: the fonts of paragraphs, headings and code and the
// colours of text, links, code and quote boxes. Qt's Markdown reader applies no style sheet, so
// the rendered document is walked and given these.
struct MarkdownLook
{
    static constexpr int blockSpacing = 12;
    static constexpr int listIndent = 24;
    static constexpr int boxRadius = 8;
    static constexpr int boxPadding = 12;
    static constexpr int listItemSpacing = 4;

    QFont body;
    QFont heading1;
    QFont heading2;
    QFont heading3;
    QFont code; // the system's fixed font at the size of bodyMedium
    int strongWeight = 600;
    QColor text;
    QColor muted;
    QColor link;
    QColor box; // code blocks, block quotes and inline code
    QColor rule;
    double lineHeight = 0; // of body text, for estimates

    static MarkdownLook of(const AppTheme &theme);
};

} // namespace tavrik
