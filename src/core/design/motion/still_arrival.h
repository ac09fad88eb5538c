#pragma once

class QWidget;

namespace tavrik {

// The first page of a start stands in the window's first frames as it is: its entrances (and
// the shell's around it) would only fade in what the user is waiting for, at the cost of the
// start. A widget holds its entrances for everything it holds until it lets them go (the user
// went elsewhere); entrances shown meanwhile are simply there.
class StillArrival
{
public:
    static void hold(QWidget *area);
    static void release(QWidget *area);
    // Whether an entrance of this widget is held by it or by an area it stands in.
    static bool holds(const QWidget *widget);
};

} // namespace tavrik
