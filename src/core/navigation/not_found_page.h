#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/navigation/location.h"
#include "core/state/container.h"

#include <QWidget>

namespace tavrik {

class WatchScope;

// The page of a location that no route matches. It stands in the usual scaffold, so the drawer
// button (narrow shell) or the back button (pushed page) leads on from it.
class NotFoundPage : public QWidget
{
    Q_OBJECT
public:
    NotFoundPage(Container &container, Location location, QWidget *parent = nullptr);

private:
    void render();

    Location m_location;
    WatchScope *m_scope;
    AppScreenHost m_host;
};

} // namespace tavrik
