#pragma once

class QAbstractScrollArea;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace tavrik {

// `page` in a frameless scroll area that scrolls up and down only; the page takes the width.
QScrollArea *verticalScroll(QWidget *page);

// Makes the area a container rather than a Tab stop of its own: Tab goes to the controls inside,
// and the area scrolls to whichever of them takes the focus, also from outside (Qt scrolls only
// when Tab moves within the area).
void makeFocusContainer(QScrollArea *area);

// The first scroll area that is the widget or lies inside it; null when there is none.
QAbstractScrollArea *scrollAreaIn(QWidget *widget);

// Puts the bar back at `value` once content that was just replaced has been laid out (the range
// grows back over the next event-loop turns), so a rebuilt page stays where the user was.
void holdScrollValue(QScrollBar *bar, int value);

} // namespace tavrik
