#pragma once

#include "core/design/theme/style_part.h"

#include <QRect>

class QPalette;

namespace tavrik {

// Text fields (line edits, multi-line edits) as the theme draws them: a
// rounded panel in the card colour with a 1 px grey border, 2 px in the primary colour while
// focused, faint while disabled, in the error colour while the field is refused
// (design::fieldError); the text inset by the border and the padding, so that it stays where it
// is when the focused border widens.
class FieldStyle final : public StylePart
{
public:
    // The panel of a field in `rect`, in `state` (focus, enabled), refused or not.
    static void paintPanel(QPainter *painter, const QRect &rect, const QPalette &palette,
                           QStyle::State state, bool refused);
    // The part of a field's `rect` its text may use: inside the border and the padding.
    static QRect contentsRect(const QRect &rect);
    // What the border and the padding add to a field's contents.
    static QSize chrome();
    // The palette the theme gives text fields and drop-downs.
    static QPalette palette(const AppTheme &theme);

    void applyTheme(const AppTheme &theme) const override;
    void followTheme(QWidget *widget, const AppTheme &theme) const override;
    void polish(QWidget *widget) const override;
    void unpolish(QWidget *widget) const override;
    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    std::optional<QRect> subElementRect(const QStyle &base, QStyle::SubElement element,
                                        const QStyleOption *option,
                                        const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
    std::optional<int> styleHint(const QStyle &base, QStyle::StyleHint hint,
                                 const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const override;
};

} // namespace tavrik
