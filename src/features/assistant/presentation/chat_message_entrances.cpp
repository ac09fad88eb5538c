#include "features/assistant/presentation/chat_message_entrances.h"

#include "core/design/motion/motion_settings.h"

#include <QEasingCurve>

#include <algorithm>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr auto entranceDuration = 300ms;
} // namespace

ChatMessageEntrances::ChatMessageEntrances(QObject *parent)
    : QObject(parent)
{
    // An endless animation whose current time is the clock, running while any entrance plays.
    m_clock.setStartValue(0.0);
    m_clock.setEndValue(1.0);
    m_clock.setDuration(1000);
    m_clock.setLoopCount(-1);
    connect(&m_clock, &QVariantAnimation::valueChanged, this, [this] {
        const qint64 now = m_clock.currentTime();
        m_entering.removeIf(
            [now](const auto &entry) { return now - entry.value() >= entranceDuration.count(); });
        if (m_entering.isEmpty())
            m_clock.stop();
        Q_EMIT advanced();
    });
}

void ChatMessageEntrances::reveal(const QString &messageId)
{
    if (m_entered.contains(messageId))
        return;
    m_entered.insert(messageId);
    if (motionOf(entranceDuration).count() <= 0)
        return;
    // Recorded before the clock starts: starting it reports time 0 at once, and a clock that
    // finds nothing entering then stops for good, leaving this message unshown.
    const bool running = m_clock.state() == QAbstractAnimation::Running;
    m_entering.insert(messageId, running ? m_clock.currentTime() : 0);
    if (!running)
        m_clock.start(); // from time 0
}

double ChatMessageEntrances::progress(const QString &messageId) const
{
    const auto found = m_entering.constFind(messageId);
    if (found == m_entering.constEnd())
        return m_entered.contains(messageId) ? 1.0 : 0.0;
    const double t = std::clamp(
        double(m_clock.currentTime() - *found) / double(entranceDuration.count()), 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

} // namespace tavrik
