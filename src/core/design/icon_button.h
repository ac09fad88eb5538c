#pragma once

#include "core/design/text_color.h"

#include <QColor>
#include <QToolButton>

#include <optional>

namespace tavrik {

// A round 40 px button showing one glyph of the icon font, with a tool tip that also names it
// for assistive technology.
class IconButton : public QToolButton
{
    Q_OBJECT
public:
    IconButton(char32_t icon, const QString &toolTip, int iconSize = 24, QWidget *parent = nullptr);

    char32_t icon() const { return m_icon; }
    // The glyph's colour role; onSurfaceVariant unless set.
    void setIconColor(TextColor role);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
    int m_iconSize;
    TextColor m_role = TextColor::onSurfaceVariant;
};

} // namespace tavrik
