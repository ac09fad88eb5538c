#include "core/design/overlays/press_hold.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace tavrik {

std::chrono::milliseconds PressHold::left() const
{
    if (!m_pressed.isValid())
        return std::chrono::milliseconds(0);
    const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return std::chrono::milliseconds(std::max<qint64>(0, interval - m_pressed.elapsed()));
}

} // namespace tavrik
