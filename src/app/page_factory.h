#pragma once

#include "core/navigation/route_match.h"
#include "core/state/container.h"

#include <QWidget>

namespace tavrik {

class Router;

// Makes the screen of a matched route. Routes whose screens have not been built yet show the
// not-found page.
QWidget *createPage(Container &container, Router &router, const MatchedPage &page);

// Asks for what the page shows first, before its widgets (and the shell around them) are built:
// the landing page's first request leaves as soon as the session is known.
void beginPageReads(Container &container, const MatchedPage &page);

} // namespace tavrik
