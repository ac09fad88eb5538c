#pragma once

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrik {

// The card of an order section: it keeps its own state (a failed command's message, the
// commands running) for as long as it is on screen, also while the section's value is read
// again, and draws itself anew from that state and what it watches. A command's result that
// arrives after the card is gone changes nothing.
class SectionCard : public QWidget
{
    Q_OBJECT
public:
    // True while any of the card's commands runs.
    bool isBusy() const { return m_running > 0; }
    const std::optional<QString> &errorText() const { return m_error; }
    AppCard *card() const { return m_card; }

protected:
    SectionCard(Container &container, QWidget *parent);

    Container &container() const { return m_container; }
    WatchScope &scope() const { return *m_scope; }

    // Draws the card now; the keyboard focus stays on the control of the same name.
    void redraw();
    // The card's content, built from its state; called inside the watch scope's render.
    virtual QWidget *buildContent() = 0;

    void setErrorText(std::optional<QString> text);

    // Runs a command: busy while it runs, the error text cleared when it starts; then, if the
    // card is still there, `onSuccess` with the result, or the failure's message (a
    // FrappeException's, else its text form) as the error text.
    template<typename T>
    void run(QCoro::Task<T> command, std::function<void(const T &)> onSuccess = {})
    {
        ++m_running;
        m_error.reset();
        redraw();
        finish(std::move(command), std::move(onSuccess));
    }

private:
    template<typename T>
    QCoro::Task<> finish(QCoro::Task<T> command, std::function<void(const T &)> onSuccess)
    {
        QPointer<SectionCard> self(this);
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            result = co_await std::move(command);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        --m_running;
        if (failure)
            m_error = failureMessage(failure);
        else if (onSuccess)
            onSuccess(*result);
        redraw();
    }

    static QString failureMessage(const std::exception_ptr &failure);
    void render();

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QPointer<AppCard> m_card;
    std::optional<QString> m_error;
    int m_running = 0;
};

} // namespace tavrik
