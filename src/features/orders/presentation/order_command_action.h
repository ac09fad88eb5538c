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

// The command behind an order's action button, apart from the button so that a list can draw
// the button inside its painted rows: busy from the click until the outcome is shown, the
// outcome through the window's message bar, a dialog for a refusal with details, then the
// placing screen's completion. Made a child of the widget it acts for: once that widget is
// gone, a late answer shows nothing, opens nothing and runs nothing.
class OrderCommandAction : public QObject
{
    Q_OBJECT
public:
    // Sends the command and tells, in the texts of the language at the click, what its answer
    // comes to. MutationQueued when the command waits in the queue; any other failure is shown
    // as it is.
    using Command =
        std::function<QCoro::Task<CommandOutcome>(std::shared_ptr<const AppLocalizations>)>;
    // The placing screen's re-read after an answer that changed the order.
    using Completion = std::function<QCoro::Task<>()>;

    OrderCommandAction(Container &container, QWidget *host, Command command, Completion completion,
                       bool completeWhenQueued);

    bool isBusy() const { return m_busy; }
    // Starts the command; does nothing while one runs.
    void trigger();

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    QCoro::Task<> run();
    void setBusy(bool busy);

    Container &m_container;
    QPointer<QWidget> m_host;
    Command m_command;
    Completion m_completion;
    bool m_completeWhenQueued;
    bool m_busy = false;
};

} // namespace tavrik
