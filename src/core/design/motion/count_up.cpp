/*
 * Produces the whole number to show at each moment of a count. Until start() a new value is taken
 * over at once; afterwards setValue leads to animateTo, which runs from the number shown to the
 * target. Each tick computes the number from m_from and m_value, and changed() tells the owner to
 * read the text again.
 */
#include "core/design/motion/count_up.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"

namespace tavrik {

CountUp::CountUp(QString placeholder, QObject *parent)
    : QObject(parent)
    , m_placeholder(std::move(placeholder))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (!m_value)
            return;
        const long long next = motion::counterValueAt(m_from, *m_value, v.toDouble());
        // Frames that round to the same number stay silent: counting from 0 to 3 signals at most
        // three times.
        if (next != m_shown) {
            m_shown = next;
            Q_EMIT changed();
        }
    });
}

void CountUp::setValue(std::optional<long long> value)
{
    if (value == m_value)
        return;
    const bool hadValue = m_value.has_value();
    m_value = value;
    if (!value) {
        m_animation.stop();
        Q_EMIT changed();
        return;
    }
    if (!m_started) {
        m_shown = *value;
        Q_EMIT changed();
        return;
    }
    // The number from before the placeholder is still stored; 50, then none, then 80 counts from
    // 0, not from 50.
    if (!hadValue)
        m_shown = 0;
    animateTo(*value);
}

void CountUp::start()
{
    if (m_started)
        return;
    // Set even without a value, so that the first one to arrive later counts up from 0.
    m_started = true;
    if (m_value) {
        m_shown = 0;
        animateTo(*m_value);
    }
}

void CountUp::animateTo(long long target)
{
    m_animation.stop();
    const auto duration = motionOf(tokens::counterDuration);
    if (duration.count() == 0 || m_shown == target) {
        m_shown = target;
        Q_EMIT changed();
        return;
    }
    // A new value of 200 arriving while 60 is shown counts from 60 to 200.
    m_from = m_shown;
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.start();
}

QString CountUp::text() const
{
    return m_value ? QString::number(m_shown) : m_placeholder;
}

QString CountUp::widestText() const
{
    if (!m_value)
        return m_placeholder;
    const QString end = QString::number(*m_value);
    const QString start = QString::number(m_from);
    // No number between the two ends is longer than both, so going from 1000 to 20 keeps room for
    // four digits.
    return start.size() > end.size() ? start : end;
}

} // namespace tavrik
