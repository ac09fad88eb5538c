#pragma once

#include <QSize>
#include <QStyle>

#include <optional>

class QPainter;
class QStyleOption;
class QStyleOptionComplex;
class QStyleHintReturn;
class QWidget;

namespace tavrik {

class AppTheme;

// The look of one kind of control (buttons, fields, menus ...), asked by the theme's style before
// Fusion. Each answer is optional: a part that has none for an element leaves it to the next
// part and in the end to Fusion, which `base` is, so that a part can also draw Fusion's own
// element with colours or a rectangle of its choosing.
class StylePart
{
public:
    virtual ~StylePart() = default;

    // The class fonts and palettes of the part's widgets for `theme`, given at every install.
    virtual void applyTheme(const AppTheme &theme) const;
    // What the part gives one widget that changes with the theme (a palette of its own): at the
    // widget's polish, and for every widget at each install, after applyTheme.
    virtual void followTheme(QWidget *widget, const AppTheme &theme) const;

    virtual void polish(QWidget *widget) const;
    virtual void unpolish(QWidget *widget) const;

    virtual bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                               const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const;
    virtual bool drawControl(const QStyle &base, QStyle::ControlElement element,
                             const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;
    virtual bool drawComplexControl(const QStyle &base, QStyle::ComplexControl control,
                                    const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const;
    virtual std::optional<QRect> subElementRect(const QStyle &base, QStyle::SubElement element,
                                                const QStyleOption *option,
                                                const QWidget *widget) const;
    virtual std::optional<QRect> subControlRect(const QStyle &base, QStyle::ComplexControl control,
                                                const QStyleOptionComplex *option,
                                                QStyle::SubControl subControl,
                                                const QWidget *widget) const;
    virtual std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                                  const QStyleOption *option,
                                                  const QSize &contentsSize,
                                                  const QWidget *widget) const;
    virtual std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                           const QStyleOption *option, const QWidget *widget) const;
    virtual std::optional<int> styleHint(const QStyle &base, QStyle::StyleHint hint,
                                         const QStyleOption *option, const QWidget *widget,
                                         QStyleHintReturn *returnData) const;
};

} // namespace tavrik
