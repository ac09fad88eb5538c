#pragma once

#include <QList>

class QWidget;

namespace tavrik {

// Where the keyboard focus may stand, one rule for every page, dialog and write: what a Tab stop
// is, where the focus waits while the control that had it is busy or drawn anew, and where the
// controls of a block drawn anew stand in the Tab order.
class FocusPlace
{
public:
    // Shown, or about to be: a widget just put into a layout shows on the next turn of the event
    // loop, so what was drawn anew counts as shown unless it, or a parent up to its window, was
    // hidden.
    static bool standsShown(const QWidget *widget);
    // A control the keyboard reaches with Tab: shown (or about to be), enabled, taking the focus
    // by Tab, and not standing in for another (a focus proxy's owner is none).
    static bool isTabStop(const QWidget *widget);
    // The Tab stops inside `block`, in Tab order. Controls made later join the window's chain at
    // its end, so the whole chain is walked.
    static QList<QWidget *> tabStopsIn(const QWidget *block);

    // The controls under `root` that Tab stops on (disabled ones too, for the place they take
    // once enabled), in the order they are laid out, then those placed by hand; none of a part
    // hidden on purpose, nor of another window.
    static QList<QWidget *> stopsAsLaidOut(QWidget *root);

    // Where the focus waits while its control is disabled (busy), hidden or about to be drawn
    // anew: `keeper`, a widget around the control known to outlive the redraw, when given and
    // enabled; else the nearest widget around the control that is shown and enabled. It is no
    // Tab stop: no ring shows there, Enter presses nothing, and Qt does not hand the focus on
    // down the chain to a control anywhere on the page (another record's) and scroll to it.
    static QWidget *waitingPlace(const QWidget *control, QWidget *keeper = nullptr);

    // Puts the Tab stops of `drawn`, a block just drawn anew (whose controls joined the window's
    // chain at its end), where the block stands on its page: in the order they are laid out,
    // after the Tab stop laid out before the block. Tab then goes on from a control of the block
    // to the next one below it, not to the top of the window.
    static void placeInTabOrder(QWidget *drawn);
};

} // namespace tavrik
