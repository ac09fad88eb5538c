#include "core/design/screen/app_screen_host.h"

#include "core/design/layout/vertical_scroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <QVBoxLayout>

namespace tavrik {

AppScreenHost::AppScreenHost(QWidget *page)
    : m_layout(new QVBoxLayout(page))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

AppScreen *AppScreenHost::show(AppScreen::Content content)
{
    auto *screen = new AppScreen(std::move(content));
    if (m_screen) {
        // A rebuilt screen (new theme, new language, new data) opens where the old one stood.
        const QAbstractScrollArea *oldArea = scrollAreaIn(m_screen);
        const int scrolled = oldArea ? scrollPlace(oldArea->verticalScrollBar()) : 0;
        // The layout hands back the item that held the old screen; it is ours to delete.
        delete m_layout->replaceWidget(m_screen, screen);
        m_screen->hide();
        m_screen->deleteLater();
        if (QAbstractScrollArea *area = scrollAreaIn(screen))
            holdScrollValue(area->verticalScrollBar(), scrolled);
    } else {
        m_layout->addWidget(screen);
    }
    m_screen = screen;
    return screen;
}

} // namespace tavrik
