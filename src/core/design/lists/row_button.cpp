/*
 * Measures and paints a filled button with an icon and a label straight into a painter, for a row
 * that holds no widget for it. lookOf turns the row's state into the look of one part, sizeFor
 * gives the room the button needs, and paint draws it. Both sizeFor and paint use the same
 * paddings and font, so a label given its measured size is not elided.
 */
#include "core/design/lists/row_button.h"

#include "core/design/controls/focus_ring.h"
#include "core/design/theme/button_look.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

constexpr int sidePadding = 16;
constexpr int iconGap = 8;
constexpr int ringSize = 14;

} // namespace

QSize RowButton::sizeFor(const QString &label)
{
    const QFontMetricsF metrics(ThemeHost::current().font(TextRole::labelLarge));
    // Rounded up, so a label of 61.2 px gets 62 and keeps its last letter.
    const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(label)));
    return {2 * sidePadding + glyphSize + iconGap + text, height};
}

RowButton::Look RowButton::lookOf(const RowPaintState &state, int part, bool busy, double spin)
{
    Look look;
    // The three states are compared separately, so one part can be hovered, pressed and focused at
    // once.
    look.hovered = state.hoveredPart == part;
    look.pressed = state.pressedPart == part;
    look.focused = state.focusedPart == part;
    look.busy = busy;
    look.spin = spin;
    return look;
}

void RowButton::paint(QPainter &painter, const QRect &rect, char32_t icon, const QString &label,
                      const Look &look)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect);
    const double r = tokens::controlRadius;
    // A filled button's colours, a busy one's as a disabled button's.
    const ButtonState state = look.busy      ? ButtonState::disabled
                              : look.pressed ? ButtonState::pressed
                              : look.hovered ? ButtonState::hover
                                             : ButtonState::normal;
    // Busy outranks pressed, and pressed outranks hover. Focus changes no colour; it only adds the
    // ring below.
    const ButtonLook colours = ButtonLook::of(ButtonVariant::filled, state, c);
    const QColor &fill = colours.fill;
    const QColor &ink = colours.ink;
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    painter.fillPath(shape, fill);
    if (look.focused) {
        // A pen is centred on its path, so half its width is added to keep the full gap clear. The
        // ring lies outside rect, and the caller must leave space for it.
        const double out = FocusRing::gap + FocusRing::width / 2.0;
        painter.setPen(QPen(c.primary, FocusRing::width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-out, -out, out, out), r + out, r + out);
    }

    const QFont font = theme.font(TextRole::labelLarge);
    const QFontMetricsF metrics(font);
    // Goes negative in a very narrow box, hence the clamp to 0 when eliding.
    const double room = box.width() - 2 * sidePadding - glyphSize - iconGap;
    const QString shown = metrics.elidedText(label, Qt::ElideRight, std::max(0.0, room));
    const double content = glyphSize + iconGap + metrics.horizontalAdvance(shown);
    // Icon and label are centred together as one group, using the width of the label as shown.
    const double left = box.center().x() - content / 2.0;
    const QRectF glyph(left, box.center().y() - glyphSize / 2.0, glyphSize, glyphSize);
    if (look.busy) {
        const QRectF ring(glyph.center().x() - ringSize / 2.0, glyph.center().y() - ringSize / 2.0,
                          ringSize, ringSize);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus turns the ring
        // clockwise: a spin of 0.25 gives -1440, a quarter turn.
        const int start = static_cast<int>(std::lround(-look.spin * 360.0 * 16));
        // The inset of 1 is half the pen's width and keeps the stroke within ringSize. An arc of
        // 270 degrees leaves a quarter open, which makes the turning visible.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), start, 270 * 16);
    } else {
        paintIcon(painter, glyph, icon, glyphSize, ink);
    }
    painter.setFont(font);
    painter.setPen(ink);
    // The extra pixel keeps rounding from cutting off a label that just fits.
    painter.drawText(QRectF(glyph.right() + iconGap, box.top(), room + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.restore();
}

} // namespace tavrik
