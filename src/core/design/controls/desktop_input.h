#pragma once

class QWidget;

namespace tavrik {

// What the wheel and keys do to the ordinary controls, once for the whole application, as on a
// desktop: the wheel scrolls the page and never changes a drop-down, a spin box, a tab bar or a
// calendar (a date dialog's month) it passes over. Only one the user has taken up takes the wheel:
// clicked into or opened since it got the focus. The focus alone is not enough: a form opens with
// its first field focused, and a drop-down focused that way (or reached by Tab) is no aim of the
// wheel. The wheel no longer gives them the focus either. Enter presses the focused push or tool
// button, as Space does.
class DesktopInput
{
public:
    // Starts watching every widget of the application; once per application, before the
    // widgets it should govern are shown.
    static void install();

    // True for a control whose value the wheel changes: a drop-down, a spin box (dates too), a
    // tab bar or a calendar.
    static bool turnsWithWheel(const QWidget *widget);
    // Whether the wheel turns it now: it has the focus and was clicked into or opened since.
    static bool takesWheel(const QWidget *widget);
};

} // namespace tavrik
