#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavrik {

// Asks, before a password leaves for the server address, whether it may travel unprotected when
// the address is plain http to another computer; true when it may go (no question needed, asked
// before for that server, or confirmed now, which is remembered). The question is shown over the
// window the widget is in.
QCoro::Task<bool> passwordMayTravel(QWidget *host, Container &container, QString address);

} // namespace tavrik
