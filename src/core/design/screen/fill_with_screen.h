#pragma once

#include "core/design/screen/app_screen.h"

namespace tavrik {

// Lays an app screen of that content over the whole of `host`, edge to edge: what a screen
// that is one page shows. Returns the app screen.
AppScreen *fillWithScreen(QWidget *host, AppScreen::Content content);

// The same for an app screen already made.
AppScreen *fillWithScreen(QWidget *host, AppScreen *screen);

} // namespace tavrik
