#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

// The platform's push messaging service: set up once, ask for a token, tell of new tokens.
class PushService : public QObject
{
    Q_OBJECT
public:
    // Initialises the service the first time it succeeds; afterwards true without initialising
    // again. An unavailable service gives false and the debug line "Push unavailable: ".
    QCoro::Task<bool> setUp();

    // Asks the user's permission; the token when it is granted (fully or provisionally).
    virtual QCoro::Task<std::optional<QString>> askAndGetToken() = 0;

Q_SIGNALS:
    void tokenChanged(const QString &token);

protected:
    // Raises an exception whose text says why the service is unavailable.
    virtual QCoro::Task<> initialise() = 0;

private:
    bool m_ready = false;
};

// The application's push service; tests install a fake one.
extern Provider<std::shared_ptr<PushService>> pushServiceProvider;

} // namespace tavrik
