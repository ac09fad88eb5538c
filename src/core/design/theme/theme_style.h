#pragma once

#include "core/design/theme/style_part.h"

#include <QProxyStyle>

#include <memory>
#include <vector>

namespace tavrik {

class AppTheme;

// Fusion, which draws the same on every platform from the palette alone, with the theme's look
// for each kind of control asked of its parts first (style_part.h); and with the surfaces (a
// page, a card, the navigation) filled whole in their own colour, so that the window repaints
// what changes inside a surface from that surface down, not from the window through everything
// around it: a caret's blink, a row's hover, a frame of an entrance.
class ThemeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ThemeStyle();
    ~ThemeStyle() override;

    // Gives the parts' class fonts and palettes for `theme` to the application.
    void applyTheme(const AppTheme &theme) const;
    // Gives `widget` what changes with the theme: a surface's fill and the parts' own (see
    // StylePart::followTheme). At its polish, and for every widget when another theme is
    // installed, which need not polish them again.
    void followTheme(QWidget *widget, const AppTheme &theme) const;

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    // Fills a surface in the current theme's colour for it (nothing for any other widget).
    static void fillSurface(QWidget *widget);

    std::vector<std::unique_ptr<const StylePart>> m_parts;
};

} // namespace tavrik
