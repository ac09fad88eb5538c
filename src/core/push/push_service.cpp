/*
 * Turns initialise() into a yes or no answer: a std::exception is logged and gives false, and
 * since m_ready then stays unset, the next setUp() tries again.
 */
#include "core/push/push_service.h"

#include "core/push/desktop_push_service.h"

#include <QDebug>

namespace tavrik {

QCoro::Task<bool> PushService::setUp()
{
    if (m_ready)
        co_return true;
    try {
        co_await initialise();
        m_ready = true;
    } catch (const std::exception &error) {
        qDebug().noquote().nospace() << "Push unavailable: " << error.what();
    }
    co_return m_ready;
}

Provider<std::shared_ptr<PushService>>
    pushServiceProvider("pushService", [](Ref &) -> std::shared_ptr<PushService> {
        return std::make_shared<DesktopPushService>();
    });

} // namespace tavrik
