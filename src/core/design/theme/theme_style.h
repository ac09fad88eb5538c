#pragma once

#include <QProxyStyle>

namespace tavrik {

// Fusion, which draws what the style sheet leaves (check boxes, radio buttons, sliders) from the
// palette alone, the same on every platform; with the surfaces (a page, a card, the navigation)
// filled whole in their own colour, so that the window repaints what changes inside a surface
// from that surface down, not from the window through everything around it: a caret's blink, a
// row's hover, a frame of an entrance.
class ThemeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ThemeStyle();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    // Fills a surface in the current theme's colour for it (nothing for any other widget): at
    // its polish, and for every widget when another theme is installed, which need not polish
    // them again.
    static void fillSurface(QWidget *widget);
};

} // namespace tavrik
