#pragma once

#include "core/design/theme/text_color.h"

#include <QPushButton>

namespace tavrik {

// A button of the theme ("filled" or "text") with a 20 px glyph of the icon font before its
// label, drawn in the colour of the button's text and redrawn when the theme changes.
class GlyphButton : public QPushButton
{
    Q_OBJECT
public:
    GlyphButton(char32_t glyph, const QString &label, const QString &variant,
                QWidget *parent = nullptr);

    char32_t glyph() const { return m_glyph; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintGlyph();

    char32_t m_glyph;
    TextColor m_color;
};

} // namespace tavrik
