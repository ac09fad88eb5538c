#pragma once

#include <QObject>
#include <QString>
#include <QVariantAnimation>

#include <optional>

namespace tavrik {

// The number an animated counter shows: from 0 to its value when first started, later from the
// number shown to the new value, over motionOf(420 ms) on an ease-out cubic curve; at once under
// reduced motion. Without a value the placeholder is shown.
class CountUp : public QObject
{
    Q_OBJECT
public:
    explicit CountUp(QString placeholder, QObject *parent = nullptr);

    void setValue(std::optional<long long> value);
    std::optional<long long> value() const { return m_value; }
    // Begins counting (the first time the owner appears); before that the final text is shown.
    void start();

    QString text() const;
    // The longest text this counter will show on its way to the value.
    QString widestText() const;
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void changed();

private:
    void animateTo(long long target);

    QString m_placeholder;
    std::optional<long long> m_value;
    long long m_shown = 0;
    long long m_from = 0;
    bool m_started = false;
    QVariantAnimation m_animation;
};

} // namespace tavrik
