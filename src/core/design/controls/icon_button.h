#pragma once

#include "core/design/theme/text_color.h"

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
    // Shows another glyph (a button that toggles between two faces).
    void setGlyph(char32_t icon);
    // The glyph's colour role; onSurfaceVariant unless set.
    void setIconColor(TextColor role);
    // A small dot at the icon's top right corner, in the error colour (a filter that is set).
    void setBadgeVisible(bool visible);
    bool isBadgeVisible() const { return m_badge; }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
    int m_iconSize;
    TextColor m_role = TextColor::onSurfaceVariant;
    bool m_badge = false;
};

} // namespace tavrik
