#pragma once

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/busy_button.h"
#include "core/design/overlays/write_run.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrik {

// The card of an order section: it keeps its own state (a failed command's message, the
// commands running) for as long as it is on screen, also while the section's value is read
// again, and draws itself anew from that state and what it watches. Its controls are made once
// and placed into every drawing that shows them, so the keyboard focus, a command's busy state
// and its press guard stay with the one object. Each kind of command runs as one write of the
// card: from the press until it ended and the section was read again, another press for it does
// nothing. A command's result that arrives after the card is gone changes nothing.
class SectionCard : public QWidget
{
    Q_OBJECT
public:
    // True while any of the card's commands runs.
    bool isBusy() const;
    // True while that command runs.
    bool isBusy(const QString &command) const;
    const std::optional<QString> &errorText() const { return m_error; }
    AppCard *card() const { return m_card; }

protected:
    SectionCard(Container &container, QWidget *parent);

    Container &container() const { return m_container; }
    WatchScope &scope() const { return *m_scope; }

    // Draws the card now; the control with the keyboard focus keeps it when the new drawing
    // places it again.
    void redraw();
    // The card's content, built from its state; called inside the watch scope's render.
    virtual QWidget *buildContent() = 0;
    // The control that takes the keyboard focus once the card is drawn, given the control of
    // the card that had it (none when the focus was elsewhere): that one again.
    virtual QWidget *focusAfterDrawing(QWidget *hadFocus) { return hadFocus; }

    // The control of that name, made by `make` at its first use and kept from then on for each
    // drawing to place; one that a drawing leaves out goes with that drawing.
    QWidget *kept(const QString &name, const std::function<QWidget *()> &make);
    // The kept control of that name in the card as drawn now; none when the drawing left it out.
    QWidget *drawnControl(const QString &name) const;

    // A button in a record's look (BusyButton::filled or ::outlined), kept as a control is: each
    // drawing gives it the label (the language may have changed); a press calls `press`.
    using ButtonLook = BusyButton *(*)(char32_t glyph, const QString &label, const char *name);
    BusyButton *button(ButtonLook look, char32_t glyph, const QString &label, const char *name,
                       const std::function<void()> &press);
    // The same for a command's button, named as its run: bound to the run before its first
    // press, so its press guard holds that press, and the run's end gives it the focus back.
    // Its busy state is the drawing's to show.
    BusyButton *commandButton(ButtonLook look, char32_t glyph, const QString &label,
                              const char *name, const std::function<void()> &press);

    void setErrorText(std::optional<QString> text);

    // The run of that command (named as its button), made at its first use; the card is drawn
    // anew when it starts and when it ends.
    WriteRun *writesFor(const QString &command);

    // Starts the command unless it runs: the error text cleared, busy until it ended; then, if
    // the card is still there, `onSuccess` with the result, or the failure's message (a
    // FrappeException's, else its text form) as the error text. `send` is called only when the
    // command starts.
    template<typename T>
    void run(const QString &command, std::function<QCoro::Task<T>()> send,
             std::function<void(const T &)> onSuccess = {})
    {
        writesFor(command)->start(
            [self = QPointer<SectionCard>(this), send = std::move(send),
             onSuccess = std::move(onSuccess)] { return finish<T>(self, send, onSuccess); });
    }

private:
    template<typename T>
    static QCoro::Task<> finish(QPointer<SectionCard> self, std::function<QCoro::Task<T>()> send,
                                std::function<void(const T &)> onSuccess)
    {
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            QCoro::Task<T> sending = send();
            result = co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        // The end of the run draws the card again.
        if (failure)
            self->m_error = failureMessage(failure);
        else if (onSuccess)
            onSuccess(*result);
    }

    static QString failureMessage(const std::exception_ptr &failure);
    BusyButton *keptButton(ButtonLook look, char32_t glyph, const QString &label, const char *name,
                           const std::function<void()> &press, bool writes);
    void render();

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QPointer<AppCard> m_card;
    std::optional<QString> m_error;
    QHash<QString, WriteRun *> m_writes;      // by command
    QHash<QString, QPointer<QWidget>> m_kept; // by name
};

} // namespace tavrik
