#include "core/design/motion/motion_settings.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <qt_windows.h>
#endif

namespace tavrik {

namespace {

#ifdef Q_OS_WIN
// The system announces a changed setting to every top-level window; the animation setting is
// read again then.
class SettingChangeFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "windows_generic_MSG" &&
            static_cast<MSG *>(message)->message == WM_SETTINGCHANGE)
            QMetaObject::invokeMethod(
                &MotionSettings::instance(), [] { MotionSettings::instance().refresh(); },
                Qt::QueuedConnection);
        return false;
    }
};
#endif

} // namespace

MotionSettings::MotionSettings(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WIN
    static SettingChangeFilter filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
#endif
    m_reduced = platformReducedMotion();
}

MotionSettings &MotionSettings::instance()
{
    static QPointer<MotionSettings> settings;
    if (!settings)
        settings = new MotionSettings(QCoreApplication::instance());
    return *settings;
}

bool MotionSettings::platformReducedMotion()
{
#ifdef Q_OS_WIN
    BOOL animate = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        return !animate;
#endif
    return false;
}

void MotionSettings::setSource(Source source)
{
    m_source = std::move(source);
    refresh();
}

void MotionSettings::refresh()
{
    const bool reduced = m_source ? m_source() : platformReducedMotion();
    if (reduced == m_reduced)
        return;
    m_reduced = reduced;
    Q_EMIT reducedMotionChanged(reduced);
}

std::chrono::milliseconds motionOf(std::chrono::milliseconds duration)
{
    return MotionSettings::instance().reducedMotion() ? std::chrono::milliseconds::zero()
                                                      : duration;
}

} // namespace tavrik
