#include "core/design/motion/motion_settings.h"

#include <QCoreApplication>
#include <QPointer>

#include <optional>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QSettings>
#include <QStandardPaths>
#endif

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

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// An answer for this application's runs alone: 1/true/yes/on asks for reduced motion, 0/false/
// no/off for full motion; anything else leaves it to the desktop.
std::optional<bool> reducedMotionAsked()
{
    const QString asked =
        qEnvironmentVariable(MotionSettings::environmentSwitch).trimmed().toLower();
    if (asked == u"1" || asked == u"true" || asked == u"yes" || asked == u"on")
        return true;
    if (asked == u"0" || asked == u"false" || asked == u"no" || asked == u"off")
        return false;
    return std::nullopt;
}

bool isFalse(const QVariant &value)
{
    const QString text = value.toString().trimmed().toLower();
    return text == u"0" || text == u"false" || text == u"no" || text == u"off";
}

// The desktop's own switch, as its settings files keep it in the user's configuration: GTK's
// animations off (what GNOME and other GTK desktops write and GTK applications follow), or
// KDE's animation speed at "instant".
bool desktopAnimationsOff()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const char *gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
        const QSettings settings(config + QLatin1String(gtk), QSettings::IniFormat);
        const QVariant animations =
            settings.value(QStringLiteral("Settings/gtk-enable-animations"));
        if (animations.isValid())
            return isFalse(animations);
    }
    const QSettings kde(config + QStringLiteral("/kdeglobals"), QSettings::IniFormat);
    bool isNumber = false;
    const double factor =
        kde.value(QStringLiteral("KDE/AnimationDurationFactor")).toString().toDouble(&isNumber);
    return isNumber && factor <= 0.0;
}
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
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (const std::optional<bool> asked = reducedMotionAsked())
        return *asked;
    return desktopAnimationsOff();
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
