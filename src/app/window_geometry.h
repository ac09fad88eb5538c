#pragma once

#include "app/window_placement.h"
#include "core/settings/preferences_store.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace tavrik {

// Opens the main window where it stood last time, when that still fits a connected screen, or
// at a size that fits the screen it opens on; and remembers where the user leaves it.
class WindowGeometry : public QObject
{
    Q_OBJECT
public:
    static inline const QString geometryKey = QStringLiteral("window.geometry");
    static inline const QString maximizedKey = QStringLiteral("window.maximized");

    WindowGeometry(std::shared_ptr<PreferencesStore> preferences, QWidget *window);

    // Places the window (before it is shown) and shows it, maximised when it was left so.
    void show();

    static std::optional<WindowPlacement> load(const PreferencesStore &preferences);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    void fitFrameOnScreen();

    std::shared_ptr<PreferencesStore> m_preferences;
    QPointer<QWidget> m_window;
    bool m_shown = false;
};

} // namespace tavrik
