/*
 * Connects a later start's request to the running window: the window comes forward first, then the
 * location, if one came, goes to the opener.
 */
#include "app/later_starts.h"

#include "app/instance_channel.h"
#include "core/navigation/location_opener.h"

#include <QPointer>
#include <QWidget>

namespace tavrik {

void serveLaterStarts(InstanceChannel &channel, QWidget *window, LocationOpener &opener)
{
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed and the captured raw pointer is not used after that.
    QObject::connect(&channel, &InstanceChannel::activationRequested, window,
                     [window, opener = QPointer(&opener)](const std::optional<QString> &location) {
                         if (window->isMinimized())
                             window->showNormal();
                         window->raise();
                         window->activateWindow();
                         // The opener is held through a QPointer, which turns null if it is
                         // destroyed before the window.
                         if (location && opener)
                             opener->open(*location);
                     });
}

} // namespace tavrik
