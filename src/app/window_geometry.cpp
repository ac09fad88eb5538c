/*
 * Ties one window to its stored place. show() has WindowPlacement fit the stored rectangle to the
 * connected screens, applies it, and leaves a zero timer to run fitFrameOnScreen once the real
 * frame can be measured. After that the event filter passes moves, resizes, state changes and
 * closing to save(). m_shown parts the two phases: nothing is stored until show() has placed the
 * window.
 */
#include "app/window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tavrik {

namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

QRect primaryArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the preferred size at the origin stands in, so firstStart still has an area
    // to work on; less the frame allowance, that gives 1264 by 752.
    return screen ? screen->availableGeometry() : QRect(QPoint(), WindowPlacement::preferredSize);
}

} // namespace

WindowGeometry::WindowGeometry(std::shared_ptr<PreferencesStore> preferences, QWidget *window)
    : QObject(window)
    , m_preferences(std::move(preferences))
    , m_window(window)
{
    window->setMinimumSize(WindowPlacement::minimumSize);
    window->installEventFilter(this);
}

std::optional<WindowPlacement> WindowGeometry::load(const PreferencesStore &preferences)
{
    const std::optional<QString> text = preferences.string(geometryKey);
    const std::optional<QRect> normal = text ? WindowPlacement::parseGeometry(*text) : std::nullopt;
    if (!normal)
        return std::nullopt;
    return WindowPlacement{*normal, preferences.string(maximizedKey) == QStringLiteral("true")};
}

void WindowGeometry::show()
{
    const WindowPlacement placement =
        WindowPlacement::restored(load(*m_preferences), availableAreas(), primaryArea());
    // Set before showMaximized, so the window has a normal area to return to when the user
    // restores it.
    m_window->setGeometry(placement.normal);
    if (placement.maximized)
        m_window->showMaximized();
    else
        m_window->show();
    m_shown = true;
    // The window manager's real frame is known only once the window is on screen.
    QTimer::singleShot(0, this, &WindowGeometry::fitFrameOnScreen);
}

void WindowGeometry::fitFrameOnScreen()
{
    if (!m_window || m_window->isMaximized() || m_window->isFullScreen())
        return;
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    if (available.contains(frame))
        return;
    const QMargins margins(m_window->geometry().left() - frame.left(),
                           m_window->geometry().top() - frame.top(),
                           frame.right() - m_window->geometry().right(),
                           frame.bottom() - m_window->geometry().bottom());
    const QRect room = available.marginsRemoved(margins);
    // The minimum is applied last, so it wins over a room smaller than itself.
    const QSize size = m_window->size().boundedTo(room.size()).expandedTo(m_window->minimumSize());
    QRect client(m_window->geometry().topLeft(), size);
    // QRect's right() is left plus width minus one, hence the + 1: with room from 8 to 1271 and a
    // width of 400, left may reach 872. When the window is wider than the room, the max keeps the
    // upper bound from falling below the lower, which std::clamp requires, and the left edge stays
    // in view.
    client.moveLeft(std::clamp(client.left(), room.left(),
                               std::max(room.left(), room.right() - size.width() + 1)));
    client.moveTop(std::clamp(client.top(), room.top(),
                              std::max(room.top(), room.bottom() - size.height() + 1)));
    m_window->setGeometry(client);
}

bool WindowGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && m_shown) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Close:
            save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::save()
{
    // Neither state gives a normal area to store, so the values saved last stand.
    if (!m_window || m_window->isMinimized() || m_window->isFullScreen())
        return;
    const bool maximized = m_window->isMaximized();
    // A maximised window keeps the normal area it returns to.
    const QRect normal = maximized ? m_window->normalGeometry() : m_window->geometry();
    if (normal.isValid())
        m_preferences->setString(geometryKey, WindowPlacement{normal, maximized}.geometryText());
    m_preferences->setString(maximizedKey,
                             maximized ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace tavrik
