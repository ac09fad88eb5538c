#pragma once

#include "core/design/screen/app_screen.h"

class QVBoxLayout;

namespace tavrik {

// Holds the AppScreen of a page that builds its whole screen again on every change (language,
// theme, session): the new screen takes the old one's place at once, and the old one is deleted
// once the event that asked for the change is done with it.
class AppScreenHost
{
public:
    // Lays `page` out with the screen filling it.
    explicit AppScreenHost(QWidget *page);

    AppScreen *screen() const { return m_screen; }
    AppScreen *show(AppScreen::Content content);

private:
    QVBoxLayout *m_layout;
    AppScreen *m_screen = nullptr;
};

} // namespace tavrik
