#pragma once

class QWidget;

namespace tavrik {

// Takes a widget drawn anew out of sight and out of its window at once, so its replacement
// takes its place in the same event; it is deleted after the event being handled, which may
// still be reaching it (a press on a button inside it). Nothing happens for none.
void retireWidget(QWidget *widget);

} // namespace tavrik
