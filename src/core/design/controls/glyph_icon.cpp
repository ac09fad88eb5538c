/*
 * Renders one glyph of the icon font into a transparent pixmap and wraps it as a QIcon, either in
 * a given colour or in a button's normal and disabled ink.
 */
#include "core/design/controls/glyph_icon.h"

#include "core/design/theme/button_look.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace tavrik {

namespace {

QPixmap glyphPixmap(char32_t codePoint, int size, const QColor &color)
{
    constexpr double ratio = 2.0;
    // A size of 18 gives 36 by 36 device pixels; the ratio set next lets the painting below keep
    // to logical coordinates from 0 to 18.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, size, size), codePoint, size, color);
    // The painter must let go of the pixmap before it is returned.
    painter.end();
    return pixmap;
}

} // namespace

QIcon glyphIcon(char32_t codePoint, int size, const QColor &color)
{
    return QIcon(glyphPixmap(codePoint, size, color));
}

QIcon buttonGlyphIcon(const QPushButton &button, char32_t codePoint, int size)
{
    // In the ink of the button's label, at rest and disabled.
    QIcon icon(glyphPixmap(codePoint, size, ButtonLook::of(&button, ButtonState::normal).ink));
    icon.addPixmap(glyphPixmap(codePoint, size, ButtonLook::of(&button, ButtonState::disabled).ink),
                   QIcon::Disabled);
    return icon;
}

void setButtonGlyph(QPushButton *button, char32_t codePoint, int size)
{
    auto draw = [button, codePoint, size] {
        button->setIcon(buttonGlyphIcon(*button, codePoint, size));
        button->setIconSize(QSize(size, size));
    };
    // With the button as context the connection ends when the button is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(&ThemeHost::instance(), &ThemeHost::themeChanged, button, draw);
    draw();
}

} // namespace tavrik
