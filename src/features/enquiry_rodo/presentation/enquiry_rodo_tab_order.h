#pragma once

class QWidget;

namespace tavrik {

// Sets the focus chain under `root` to the order its controls are laid out in (top to bottom,
// left to right), then those placed by hand: pieces replaced later would otherwise come last
// in the chain, and Tab follows the page.
void orderTabsAsLaidOut(QWidget *root);

} // namespace tavrik
