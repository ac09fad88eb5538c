#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace tavrik {

class Container;

// A question to the assistant: it joins the open conversation (or starts one), and the answer is
// built in that conversation from the turn's events as they come. Busy while it runs; the
// conversation is stored when the turn ends, also when it failed. A failure of the turn itself
// reaches the caller after that. A blank question, or one while a turn runs, does nothing.
QCoro::Task<> sendMessage(Container &container, QString text);

// Approves every call of the pending confirmation: the continuation joins the conversation that
// asked for it. Nothing when none is pending or while a turn runs.
QCoro::Task<> approvePendingAction(Container &container);

// Declines the pending confirmation; nothing is stored and failures are ignored.
QCoro::Task<> rejectPendingAction(Container &container);

} // namespace tavrik
