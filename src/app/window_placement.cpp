/*
 * Computes where a window goes from plain rectangles, without touching a window or a screen, and
 * turns its normal area into text and back. A saved rectangle is kept, shifted if need be, on the
 * area that holds its centre; otherwise firstStart sizes and centres a new one on the fallback.
 */
#include "app/window_placement.h"

#include <QStringList>

#include <algorithm>

namespace tavrik {

namespace {

// The client area left inside an available area once the frame has its room.
QRect clientRoom(const QRect &available)
{
    return available.marginsRemoved(WindowPlacement::frameAllowance);
}

} // namespace

WindowPlacement WindowPlacement::firstStart(const QRect &available)
{
    const QRect room = clientRoom(available);
    // The order matters, as the minimum must win: an area of 1024 by 768 leaves room for 1008 by
    // 720, while one 320 wide still gives a width of 360.
    const QSize size = preferredSize.boundedTo(room.size()).expandedTo(minimumSize);
    QRect normal(QPoint(), size);
    normal.moveCenter(room.center());
    // A screen smaller than the minimum: the top left corner stays reachable.
    normal.moveLeft(std::max(normal.left(), room.left()));
    normal.moveTop(std::max(normal.top(), room.top()));
    return {normal, false};
}

WindowPlacement WindowPlacement::restored(const std::optional<WindowPlacement> &saved,
                                          const QList<QRect> &availableAreas, const QRect &fallback)
{
    if (!saved || !saved->normal.isValid())
        return firstStart(fallback);
    const QRect &rect = saved->normal;
    for (const QRect &available : availableAreas) {
        if (!available.contains(rect.center()))
            continue;
        // The centre has already picked the screen, so a size that does not suit it ends the
        // search and the fallback is used.
        if (rect.width() > available.width() || rect.height() > available.height() ||
            rect.width() < minimumSize.width() || rect.height() < minimumSize.height())
            break;
        QRect inside = rect;
        // The size check above keeps these bounds in order. On an area from 0 to 1919, a window
        // 1280 wide saved at 900 moves to 640.
        inside.moveLeft(
            std::clamp(rect.left(), available.left(), available.right() - rect.width() + 1));
        inside.moveTop(
            std::clamp(rect.top(), available.top(), available.bottom() - rect.height() + 1));
        return {inside, saved->maximized};
    }
    WindowPlacement fitted = firstStart(fallback);
    fitted.maximized = saved->maximized;
    return fitted;
}

QString WindowPlacement::geometryText() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(normal.x())
        .arg(normal.y())
        .arg(normal.width())
        .arg(normal.height());
}

std::optional<QRect> WindowPlacement::parseGeometry(const QString &text)
{
    // Empty parts are kept by the split, so "1,2,,4" passes the count and fails at toInt.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect rect(values[0], values[1], values[2], values[3]);
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

} // namespace tavrik
