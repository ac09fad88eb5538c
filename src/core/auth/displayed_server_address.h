#pragma once

#include <QString>

namespace tavrik {

// A server address as a person reads it: an international host name in its own letters, as it
// was typed, not in the ASCII form it travels in ("http://ерп.тест:8045", not
// "http://xn--e1auc.xn--e1aybc:8045"). The scheme, the port and any path stay as they are; an
// address without such a host comes back unchanged. Only for showing: requests keep the ASCII
// form.
QString displayedServerAddress(const QString &address);

} // namespace tavrik
