#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavrik {

// Why a password is about to go to an http address.
enum class PlainHttpReason {
    typed,            // the address was given with http://
    httpsNotAnswered, // the address was tried over https, and its port answers only http
};

// Asks, right before a password leaves for the server address, whether it may travel
// unprotected; true when it may go. An address typed with http:// is asked about when it leads
// to another computer; one offered over http because https was not answered is asked about
// wherever it leads, since the person never chose http. The answer is remembered per server
// once given, and never asked again for it. The question is shown over the window the widget is
// in, naming the server as it was typed.
QCoro::Task<bool> passwordMayTravel(QWidget *host, Container &container, QString address,
                                    PlainHttpReason reason = PlainHttpReason::typed);

} // namespace tavrik
