#pragma once

#include <QPoint>

#include <optional>

namespace tavrik {

// The user's last press anywhere in the application (a click, or Enter or Space on what has the
// focus), so that what a press opens (a dialog) can tell that the rest of that press's gesture is
// still to come and hold it.
//
// Watching, it also keeps a double click whole: the second press of a double click (a
// double-click event, under X11 its only form) goes to the widget its first press went to, or
// nowhere. When the first press made that widget go (a menu entry chosen, a row removed, a
// button hidden), what has come under the pointer since takes nothing of it.
class LastPress
{
public:
    struct Press
    {
        std::optional<QPoint> spot; // on screen; none for a key
    };

    // Starts watching the application's input; once per application, before its windows show.
    static void watch();
    // The last press, when it came within the double-click interval: a press now would be part
    // of it.
    static std::optional<Press> recent();
};

} // namespace tavrik
