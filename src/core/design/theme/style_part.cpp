/*
 * Gives every hook of a part a default that does nothing or declines, so that a concrete part
 * overrides just the questions it has an answer for. Declining is false for drawing and an empty
 * optional for geometry and numbers.
 */
#include "core/design/theme/style_part.h"

namespace tavrik {

void StylePart::applyTheme(const AppTheme &) const {}

void StylePart::followTheme(QWidget *, const AppTheme &) const {}

void StylePart::polish(QWidget *) const {}

void StylePart::unpolish(QWidget *) const {}

// An override returns true once it has dealt with the element, even if it painted nothing, and
// false for elements it does not know, before touching the painter.
bool StylePart::drawPrimitive(const QStyle &, QStyle::PrimitiveElement, const QStyleOption *,
                              QPainter *, const QWidget *) const
{
    return false;
}

bool StylePart::drawControl(const QStyle &, QStyle::ControlElement, const QStyleOption *,
                            QPainter *, const QWidget *) const
{
    return false;
}

bool StylePart::drawComplexControl(const QStyle &, QStyle::ComplexControl,
                                   const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

// Nothing is not the same as an empty QRect, which is a real answer: the scroll bar's part uses
// one to say that it has no arrow buttons.
std::optional<QRect> StylePart::subElementRect(const QStyle &, QStyle::SubElement,
                                               const QStyleOption *, const QWidget *) const
{
    return std::nullopt;
}

std::optional<QRect> StylePart::subControlRect(const QStyle &, QStyle::ComplexControl,
                                               const QStyleOptionComplex *, QStyle::SubControl,
                                               const QWidget *) const
{
    return std::nullopt;
}

std::optional<QSize> StylePart::sizeFromContents(const QStyle &, QStyle::ContentsType,
                                                 const QStyleOption *, const QSize &,
                                                 const QWidget *) const
{
    return std::nullopt;
}

// Zero is an answer too, as for the frame width of a frameless list, so an override declines with
// nullopt and not with 0.
std::optional<int> StylePart::pixelMetric(const QStyle &, QStyle::PixelMetric, const QStyleOption *,
                                          const QWidget *) const
{
    return std::nullopt;
}

std::optional<int> StylePart::styleHint(const QStyle &, QStyle::StyleHint, const QStyleOption *,
                                        const QWidget *, QStyleHintReturn *) const
{
    return std::nullopt;
}

} // namespace tavrik
