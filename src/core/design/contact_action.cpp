/*
 * Turns an icon code, a label and a callback into a push button. The icon is rendered to a pixmap
 * with its colour fixed in it, so a palette change has to render it again.
 */
#include "core/design/contact_action.h"

#include "core/design/design_properties.h"
#include "core/design/icon_painter.h"
#include "core/design/theme_host.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace tavrik {

namespace {
constexpr int glyphSize = 20;
}

ContactAction::ContactAction(char32_t icon, const QString &label, std::function<void()> onPressed,
                             QWidget *parent)
    : QPushButton(label, parent)
    , m_icon(icon)
{
    setProperty(design::buttonVariant, QStringLiteral("outlined"));
    setIconSize(QSize(glyphSize, glyphSize));
    setCursor(Qt::PointingHandCursor);
    paintGlyph();
    // The connection owns the callback; with an empty one a click does nothing.
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void ContactAction::paintGlyph()
{
    // The glyph as an icon in the button's text colour (primary), redrawn when the theme changes.
    const double ratio = devicePixelRatioF();
    // Sized in device pixels but painted in logical ones: at a ratio of 2 it is 40 × 40 and still
    // covers 20 × 20.
    QPixmap pixmap(QSize(glyphSize, glyphSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, glyphSize, glyphSize), m_icon, glyphSize,
              ThemeHost::current().colors().primary);
    // The painter has to release the pixmap before the icon takes a copy of it.
    painter.end();
    setIcon(QIcon(pixmap));
}

void ContactAction::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintGlyph();
}

} // namespace tavrik
