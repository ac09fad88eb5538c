#pragma once

#include <QPointer>

class QLayout;
class QWidget;

namespace tavrik {

// What becomes of a view that another replaces before it is deleted (once the event loop comes
// back): hidden at once, so that a focus inside it moves on to the next control, or left as it
// is, so that the focus leaves with it and lands on no other control.
enum class ReplacedView { hidden, leftUntilDeleted };

// Puts `next` into `layout` in place of `current` (none at first) and makes it the current one.
// When both are scroll areas, the new one opens where the reader had scrolled the old one to.
// Tab goes through the new view's controls where the view stands on its page.
void swapView(QLayout *layout, QPointer<QWidget> &current, QWidget *next,
              ReplacedView replaced = ReplacedView::hidden);

} // namespace tavrik
