#include "core/design/lists/row_card.h"

#include "core/design/cards/card_shadow.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

constexpr double pressedScale = 0.97;

// The resting shadow of a card of that size, drawn once and kept: a list draws the same few
// sizes over and over, and one blit costs a fraction of the shadow's nine slices.
QPixmap restingShadow(QSize card, qreal ratio)
{
    const QString key = QStringLiteral("tavrik-row-shadow-%1x%2@%3")
                            .arg(card.width())
                            .arg(card.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const int extent = CardShadow::extent();
    const QSize logical = card + QSize(2 * extent, 2 * extent);
    pixmap = QPixmap((QSizeF(logical) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    CardShadow::paint(painter, QRectF(QPointF(extent, extent), QSizeF(card)), 0.0);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Qt blends an image taller than about a hundred lines on its thread pool; for a shadow's thin
// pieces the hand-over costs more than the blend, so no piece drawn is taller than this.
constexpr int shadowPieceLines = 64;

} // namespace

void drawRestingShadow(QPainter &painter, const QRect &card, const QPixmap &shadow)
{
    const int extent = CardShadow::extent();
    const QRect outer = card.adjusted(-extent, -extent, extent, extent);
    const int inset = tokens::cardRadius;
    const QRect covered = card.adjusted(inset, inset, -inset, -inset);
    const qreal ratio = shadow.devicePixelRatio();
    // A card fading in lets the middle of its shadow show through; a scaled piece's edges are
    // smoothed into their neighbours'.
    if (covered.isEmpty() || ratio != std::floor(ratio) || painter.opacity() < 1.0 ||
        painter.worldTransform().type() > QTransform::TxTranslate) {
        painter.drawPixmap(outer.topLeft(), shadow);
        return;
    }
    const int step = std::max(1, int(shadowPieceLines / ratio));
    const auto draw = [&](const QRect &piece) {
        for (int top = piece.top(); top <= piece.bottom(); top += step) {
            const QRect part(piece.left(), top, piece.width(),
                             std::min(step, piece.bottom() + 1 - top));
            const QRect source = part.translated(-outer.topLeft());
            painter.drawPixmap(QRectF(part), shadow,
                               QRectF(source.topLeft() * ratio, source.size() * ratio));
        }
    };
    draw(QRect(outer.topLeft(), QPoint(outer.right(), covered.top() - 1)));
    draw(QRect(QPoint(outer.left(), covered.bottom() + 1), outer.bottomRight()));
    draw(QRect(QPoint(outer.left(), covered.top()), QPoint(covered.left() - 1, covered.bottom())));
    draw(
        QRect(QPoint(covered.right() + 1, covered.top()), QPoint(outer.right(), covered.bottom())));
}

double RowPaintState::stateLayer() const
{
    // The current row the keyboard reached is marked on every list, whether or not it opens
    // something (its parts, a menu, a swipe are still the keyboard's); the pointer's hover and
    // press answer only a row that opens.
    if ((tappable && pressed > 0) || focused)
        return 0.10;
    if (tappable && hovered)
        return 0.08;
    return 0.0;
}

bool RowPaintState::showsHover() const
{
    RowPaintState over = *this;
    over.hovered = true;
    RowPaintState away = *this;
    away.hovered = false;
    return over.stateLayer() != away.stateLayer();
}

void paintRowCard(QPainter &painter, const QRect &rect, const RowPaintState &state,
                  const std::function<void(QPainter &, const QRect &)> &content, QMargins padding)
{
    const AppTheme &theme = ThemeHost::current();
    const double pressed = state.tappable ? state.pressed : 0.0;
    const QRectF box(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed > 0) {
        const double scale = 1.0 - (1.0 - pressedScale) * pressed;
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
    }
    if (!theme.isDark()) {
        if (pressed > 0) {
            CardShadow::paint(painter, box, pressed);
        } else {
            const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            drawRestingShadow(painter, rect, restingShadow(rect.size(), ratio));
        }
    }

    const double r = tokens::cardRadius;
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    painter.fillPath(shape, state.selected ? theme.colors().surfaceContainerHighest
                                           : theme.components().cardFill);
    if (const double layer = state.stateLayer(); layer > 0)
        painter.fillPath(shape, color::withOpacity(theme.colors().onSurface, layer));
    if (state.selected) {
        painter.setPen(QPen(theme.colors().primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), r - 1, r - 1);
    } else if (theme.components().cardBorder) {
        painter.setPen(QPen(*theme.components().cardBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    }
    if (content)
        content(painter, rect.marginsRemoved(padding));
    painter.restore();
}

} // namespace tavrik
