#pragma once

class QWidget;

namespace tavrik {

class WatchScope;

// A page kept in its stack while another is shown (under a pushed page, in a branch not shown,
// in the shell under a full-window page) draws nothing of what it watches: a change only marks
// it stale, and it is drawn once, as it shows again, before it is painted. What the page draws of
// its own accord (its first drawing, a press of its own) is drawn as it comes, and so is all of a
// page that stands in no window yet (a window of its own, made and not yet placed). `scope` lives
// no longer than `page`.
void holdRendersWhileHidden(QWidget *page, WatchScope &scope);

} // namespace tavrik
