#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Drop-downs (QComboBox) as the theme draws them: a text field with an arrow at its right end
// on the field's own colour, whose list opens below the field with its first item at the top,
// in the card colour inside a thin frame, its rows at least 40 px high and the chosen row in
// the primary container colour.
class DropDownStyle final : public StylePart
{
public:
    void followTheme(QWidget *widget, const AppTheme &theme) const override;
    void unpolish(QWidget *widget) const override;
    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    bool drawComplexControl(const QStyle &base, QStyle::ComplexControl control,
                            const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    std::optional<QRect> subElementRect(const QStyle &base, QStyle::SubElement element,
                                        const QStyleOption *option,
                                        const QWidget *widget) const override;
    std::optional<QRect> subControlRect(const QStyle &base, QStyle::ComplexControl control,
                                        const QStyleOptionComplex *option,
                                        QStyle::SubControl subControl,
                                        const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
    std::optional<int> styleHint(const QStyle &base, QStyle::StyleHint hint,
                                 const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const override;
};

} // namespace tavrik
