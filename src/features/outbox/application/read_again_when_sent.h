#pragma once

#include <functional>

namespace tavrik {

class Container;

// For a page that kept what it showed over a write the command queue took while offline: runs
// `readAgain` once a command waiting now has left the queue (sent or refused, so the connection
// is back). At once when nothing waits. Once only; nothing once the container is gone.
void readAgainWhenSent(Container &container, std::function<void()> readAgain);

} // namespace tavrik
