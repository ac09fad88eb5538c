/*
 * Fills a host widget with one screen, which the layout makes its child; the host must not have a
 * layout yet.
 */
#include "core/design/screen/fill_with_screen.h"

#include <QVBoxLayout>

namespace tavrik {

AppScreen *fillWithScreen(QWidget *host, AppScreen::Content content)
{
    return fillWithScreen(host, new AppScreen(std::move(content)));
}

AppScreen *fillWithScreen(QWidget *host, AppScreen *screen)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    return screen;
}

} // namespace tavrik
