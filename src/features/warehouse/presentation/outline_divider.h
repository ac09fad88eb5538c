#pragma once

class QFrame;

namespace tavrik {

// A 1 px line in the theme's outline-variant colour between the rows of a warehouse view.
QFrame *outlineDivider();

} // namespace tavrik
