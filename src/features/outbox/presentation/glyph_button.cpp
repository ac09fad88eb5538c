/*
 * Draws a glyph into a pixmap and sets it as the button's icon, once in the constructor and again
 * on each palette change, because a pixmap keeps the colour it was painted with.
 */
#include "features/outbox/presentation/glyph_button.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace tavrik {

namespace {
constexpr int glyphSize = 20;
}

GlyphButton::GlyphButton(char32_t glyph, const QString &label, const QString &variant,
                         QWidget *parent)
    : QPushButton(label, parent)
    , m_glyph(glyph)
    // The theme's filled button writes in onPrimary, its text button in primary.
    , m_color(variant == QStringLiteral("text") ? TextColor::primary : TextColor::onPrimary)
{
    setProperty(design::buttonVariant, variant);
    setIconSize(QSize(glyphSize, glyphSize));
    setCursor(Qt::PointingHandCursor);
    paintGlyph();
}

void GlyphButton::paintGlyph()
{
    const double ratio = devicePixelRatioF();
    // Sized in physical pixels: at a ratio of 1.5 it is 30 by 30, while the ratio set on it lets
    // the drawing below stay in 20 by 20 logical units.
    QPixmap pixmap(QSize(glyphSize, glyphSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, glyphSize, glyphSize), m_glyph, glyphSize,
              resolve(m_color, ThemeHost::current()));
    // The painter must let go of the pixmap before the icon takes a copy of it.
    painter.end();
    setIcon(QIcon(pixmap));
}

void GlyphButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintGlyph();
}

} // namespace tavrik
