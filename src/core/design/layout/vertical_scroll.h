#pragma once

class QAbstractScrollArea;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace tavrik {

// `page` in a frameless scroll area that scrolls up and down only; the page takes the width. A
// control hidden or disabled with the focus on it (drawn anew, made busy) leaves the focus on
// what is around it, and the page where it is.
QScrollArea *verticalScroll(QWidget *page);

// Makes the area a container rather than a Tab stop of its own: Tab goes to the controls inside,
// and the area scrolls to whichever of them takes the focus, also from outside (Qt scrolls only
// when Tab moves within the area).
void makeFocusContainer(QScrollArea *area);

// Scrolls every scroll area that holds the widget so that it is in view (a margin around it),
// now and once more after the layout that follows (a message shown just now changes heights):
// feedback appears where the user is looking, not out of view above or below.
void revealInScroll(QWidget *widget);

// `cover` floats over the bottom of its window (the message bar): while it shows, the page whose
// scroll area holds the keyboard focus ends above it, so that the page scrolls clear of it down to
// its end, and the control with the focus is brought into view above it. A page without the focus
// keeps its view.
void giveRoomAbove(QWidget *cover);

// The first scroll area that is the widget or lies inside it; null when there is none.
QAbstractScrollArea *scrollAreaIn(QWidget *widget);

// Puts the bar back at `value` once content that was just replaced has been laid out (the range
// grows back over the next event-loop turns, however many), so a rebuilt page stays where the
// user was; the hold ends when the range reaches the place or the bar is moved elsewhere.
void holdScrollValue(QScrollBar *bar, int value);

// Where the user is on the bar: the place it is held at while its content grows back, else its
// value. A page made anew again before the last one was laid out keeps the user's place, not
// the top its unfinished layout shows.
int scrollPlace(const QScrollBar *bar);

} // namespace tavrik
