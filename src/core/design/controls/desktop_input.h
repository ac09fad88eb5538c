#pragma once

class QWidget;

namespace tavrik {

// What the wheel and keys do to the ordinary controls, once for the whole application, as on a
// desktop: the wheel scrolls the page and never changes a drop-down or a spin box it passes
// over (only one that has the keyboard focus, clicked or reached by Tab, takes the wheel; the
// wheel no longer gives them the focus); Enter presses the focused push or tool button, as
// Space does.
class DesktopInput
{
public:
    // Starts watching every widget of the application; once per application, before the
    // widgets it should govern are shown.
    static void install();

    // True for a control whose value the wheel changes: a drop-down or a spin box (dates too).
    static bool turnsWithWheel(const QWidget *widget);
};

} // namespace tavrik
