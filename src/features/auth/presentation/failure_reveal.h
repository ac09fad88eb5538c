#pragma once

class QWidget;

namespace tavrik {

// A failure that has just come up on a page is told to assistive technology at once (Qt 6.4
// has no live regions: the widget, named with the failure's text, tells of its name).
void announceFailure(QWidget *failure);

// Scrolls the page's scroll area until the failure is in view, once the page has laid out what
// came with it: a form submitted from its foot (Enter in its last field) may show the failure
// above the view or below the fold.
void scrollIntoView(QWidget *failure);

} // namespace tavrik
