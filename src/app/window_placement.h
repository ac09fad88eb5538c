#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

namespace tavrik {

// Where the main window stands: its normal (not maximised) client area and whether it is
// maximised. Kept in the preferences as "x,y,width,height" and a maximised flag.
struct WindowPlacement
{
    QRect normal;
    bool maximized = false;

    // The size the window asks for on a screen with room for it.
    static constexpr QSize preferredSize{1280, 800};
    // Keeps the narrow layout (drawer, one column of content) usable.
    static constexpr QSize minimumSize{360, 480};
    // Room left for the window manager's frame and title bar before the real frame is known.
    static constexpr QMargins frameAllowance{8, 40, 8, 8};

    // The first start on a screen with this available area: the preferred size, made smaller
    // where the area (less the frame) is smaller, never below the minimum, centred.
    static WindowPlacement firstStart(const QRect &available);

    // The saved placement when it still fits a connected screen (the available area holding its
    // centre has room for its size; it is moved inside that area when it hangs over an edge),
    // else the first start on the fallback area. The maximised state is kept either way.
    static WindowPlacement restored(const std::optional<WindowPlacement> &saved,
                                    const QList<QRect> &availableAreas, const QRect &fallback);

    QString geometryText() const;
    // None for text that does not hold four whole numbers with a positive size.
    static std::optional<QRect> parseGeometry(const QString &text);

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

} // namespace tavrik
