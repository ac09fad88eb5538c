#pragma once

#include "core/design/states/failure_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

namespace tavrik {

// A sign-up page that makes one server call at a time: it is busy while the call runs and
// shows the failure the last call ended with. The page may be closed while a call runs; what
// arrives after that is dropped.
class ServerCallScreen : public QWidget
{
public:
    using QWidget::QWidget;

    bool isBusy() const { return m_busy; }
    std::optional<QString> failure() const { return m_failureText; }

protected:
    // Shows the current state; every change of busy or failure ends with it.
    virtual void refresh() = 0;

    void setBusy(bool busy)
    {
        m_busy = busy;
        refresh();
    }

    void setFailure(const std::optional<QString> &text)
    {
        m_failureText = text;
        refresh();
    }

    // The page is busy with a call and shows no failure.
    void beginCall()
    {
        m_busy = true;
        setFailure(std::nullopt);
    }

    // The call is over; its failure, if any, becomes the failure text.
    void endCall(const std::exception_ptr &failure)
    {
        if (failure)
            m_failureText = failureText(failure);
        setBusy(false);
    }

    // Runs one call: `start` begins it and returns its task, `done` takes the reply. The page is
    // busy and shows no failure meanwhile; a failure of the call or of `done` becomes the
    // failure text.
    template<typename Start, typename Done> QCoro::Task<> runCall(Start start, Done done)
    {
        QPointer<ServerCallScreen> self(this);
        beginCall();
        std::exception_ptr failure;
        try {
            auto call = start();
            const auto reply = co_await call;
            if (!self)
                co_return;
            done(reply);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            endCall(failure);
    }

    bool m_busy = false;
    std::optional<QString> m_failureText;
};

} // namespace tavrik
