#pragma once

#include "core/design/controls/error_box.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_message.h"
#include "features/auth/presentation/failure_reveal.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace tavrik {

// A sign-up page that makes one server call at a time: it is busy while the call runs (a press
// meanwhile does nothing) and shows the failure the last call ended with. The page may be
// closed while a call runs; what arrives after that is dropped.
class ServerCallScreen : public QWidget
{
public:
    explicit ServerCallScreen(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_run(new WriteRun(this))
    {
        // Also where no bound control changed: the page shows the busy state and the failure.
        connect(m_run, &WriteRun::busyChanged, this, [this] { refresh(); });
    }

    bool isBusy() const { return m_run->isBusy(); }
    std::optional<QString> failure() const { return m_failureText; }

protected:
    // Shows the current state; every change of busy or failure ends with it.
    virtual void refresh() = 0;

    // A control that starts the page's calls: the page is shown again when busy changes, and
    // the control has the keyboard focus back when a call it started ends.
    void bindBusy(QWidget *control)
    {
        m_run->bind(control, [this](bool) { refresh(); });
    }

    void setFailure(const std::optional<QString> &text)
    {
        m_failureText = text;
        refresh();
    }

    // Shows the failure text in the page's box (part of refresh): a failure newly shown there is
    // read out and brought into view.
    void showFailureIn(ErrorBox *box)
    {
        const bool fresh = m_failureText && box->text() != m_failureText;
        box->setText(m_failureText);
        if (fresh) {
            announceFailure(box);
            scrollIntoView(box);
        }
    }

    // Runs one call of the page unless one runs: busy and showing no failure meanwhile; a
    // failure the call lets out becomes the failure text. False when it did not start.
    QCoro::Task<bool> runWrite(std::function<QCoro::Task<>()> call)
    {
        if (isBusy())
            co_return false;
        m_failureText.reset();
        auto running =
            m_run->run([self = QPointer<ServerCallScreen>(this), call]() -> QCoro::Task<> {
                try {
                    auto calling = call();
                    co_await std::move(calling);
                } catch (...) {
                    if (self)
                        self->m_failureText = errorMessageOf(std::current_exception());
                }
            });
        const bool started = co_await std::move(running);
        co_return started;
    }

    // Runs one call: `start` begins it and returns its task, `done` takes the reply.
    template<typename Start, typename Done> QCoro::Task<> runCall(Start start, Done done)
    {
        auto running =
            runWrite([self = QPointer<ServerCallScreen>(this), start, done]() -> QCoro::Task<> {
                auto call = start();
                const auto reply = co_await std::move(call);
                if (self)
                    done(reply);
            });
        co_await std::move(running);
    }

    std::optional<QString> m_failureText;

private:
    WriteRun *m_run;
};

} // namespace tavrik
