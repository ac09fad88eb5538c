#pragma once

#include "core/design/controls/icon_button.h"
#include "core/state/container.h"

namespace tavrik {

class WatchScope;

// The dashboard's notifications button: the bell with the unread count (none at 0, "999+"
// above 999; none either before the first count or after a failed one). Follows the count on
// its own, so a new count never rebuilds the dashboard.
class NotificationsBell : public IconButton
{
    Q_OBJECT
public:
    NotificationsBell(Container &container, const QString &toolTip, QWidget *parent = nullptr);

private:
    WatchScope *m_scope;
};

} // namespace tavrik
