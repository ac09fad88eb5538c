#pragma once

#include "core/design/theme/design_tokens.h"
#include "core/design/theme/text_color.h"

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavrik {

// One icon of the icon font, outlined, filling to the filled face when selected: the fill moves
// over motionOf(200 ms) on an ease-in-out cubic curve, at once under reduced motion, and the
// first show presents the target without animation.
class AppIcon : public QWidget
{
    Q_OBJECT
public:
    explicit AppIcon(char32_t icon, int size = tokens::iconSize, QWidget *parent = nullptr);

    void setIcon(char32_t icon);
    char32_t icon() const { return m_icon; }
    // Without a colour the icon takes the widget's text colour.
    void setColor(std::optional<QColor> color);
    // A colour role of the installed theme, followed when the theme changes.
    void setColorRole(TextColor role);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // 0 outlined … 1 filled.
    double fill() const { return m_fill; }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
    int m_size;
    std::optional<QColor> m_color;
    std::optional<TextColor> m_role;
    bool m_selected = false;
    double m_fill = 0.0;
    QVariantAnimation m_animation;
};

} // namespace tavrik
