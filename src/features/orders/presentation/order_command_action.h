#pragma once

#include "features/orders/presentation/command_outcome.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace tavrik {

class AppLocalizations;
class Container;
class WriteRun;

// The command behind an order's action button, apart from the button so that a list can draw
// the button inside its painted rows. It runs as one write of its host: busy from the click
// until the outcome is shown (through the window's message bar, with a dialog for a refusal
// with details) and the placing screen's completion has read the order again; a click
// meanwhile does nothing. A command the queue keeps while offline keeps the run busy until the
// queue has sent it (a second press would queue it twice) and leaves the order as shown; when
// the completion runs for it, the order is read again once it was sent. Made a child of the
// widget it acts for: once that widget is gone, a late answer opens nothing and runs nothing,
// and only a failure or a refusal is told, in the window's message bar.
class OrderCommandAction : public QObject
{
    Q_OBJECT
public:
    // Sends the command and tells, in the texts of the language at the click, what its answer
    // comes to. MutationQueued when the command waits in the queue; any other failure is shown
    // as it is.
    using Command =
        std::function<QCoro::Task<CommandOutcome>(std::shared_ptr<const AppLocalizations>)>;
    // The placing screen's re-read after an answer that changed the order; it ends once what it
    // read again has landed.
    using Completion = std::function<QCoro::Task<>()>;

    OrderCommandAction(Container &container, QWidget *host, Command command, Completion completion,
                       bool completeWhenQueued);

    bool isBusy() const;
    // The run the command goes through, for binding the controls that show it.
    WriteRun *writes() const { return m_writes; }
    // Starts the command; does nothing while one runs.
    void trigger();

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    Container &m_container;
    QPointer<QWidget> m_host;
    Command m_command;
    Completion m_completion;
    bool m_completeWhenQueued;
    WriteRun *m_writes;
};

} // namespace tavrik
