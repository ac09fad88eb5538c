#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace tavrik {

// Whether the user has asked the platform to switch animations off. Read from an injectable
// source: by default the platform's own setting (on Windows, client-area animation off; on
// other desktops the environment switch TAVRIK_REDUCED_MOTION, else the desktop's animations
// setting), or off where there is none. Tests and the root view may install another source.
class MotionSettings : public QObject
{
    Q_OBJECT
public:
    using Source = std::function<bool()>;

    static MotionSettings &instance();

    // Read first on desktops other than Windows and macOS: 1 (or true, yes, on) asks for
    // reduced motion, 0 (false, no, off) for full motion, whatever the desktop's setting.
    static constexpr const char *environmentSwitch = "TAVRIK_REDUCED_MOTION";

    // The platform's setting: true when animations are switched off.
    static bool platformReducedMotion();

    bool reducedMotion() const { return m_reduced; }

    // Installs a source (an empty one restores the platform's) and reads it at once.
    void setSource(Source source);
    // Reads the source again, e.g. after the system settings changed.
    void refresh();

Q_SIGNALS:
    void reducedMotionChanged(bool reduced);

private:
    explicit MotionSettings(QObject *parent);

    Source m_source;
    bool m_reduced = false;
};

// The duration to animate for: zero when reduced motion is asked for, else the given one.
std::chrono::milliseconds motionOf(std::chrono::milliseconds duration);

} // namespace tavrik
