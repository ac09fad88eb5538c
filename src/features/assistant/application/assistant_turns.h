#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>

namespace tavrik {

class Container;

// The longest answer kept and shown, in UTF-16 units: a longer one is cut there, ends with "…"
// and is marked as shortened, which its row tells. A server that streams megabytes into one answer
// would otherwise hold the window while it is laid out, and the stored conversations with it.
inline constexpr qsizetype maxAnswerLength = 20000;
QString boundedAnswer(const QString &text);

// A question to the assistant: it joins the open conversation (or starts one), and the answer is
// built in that conversation from the turn's events as they come. That conversation is busy
// while it runs (others take questions meanwhile) and can be stopped (RunningTurns::stop); the
// conversation is stored as the turn begins and when it ends, also when it failed or was
// stopped, with what was streamed and a note of the failure or the stop. A failure of the turn
// itself reaches the caller after that. A blank question, or one while a turn runs, does nothing.
QCoro::Task<> sendMessage(Container &container, QString text);

// Approves every call of the pending confirmation: the continuation joins the conversation that
// asked for it. Nothing when none is pending or while a turn runs.
QCoro::Task<> approvePendingAction(Container &container);

// Declines the pending confirmation: its conversation notes the refusal and is stored; the
// server's failures are ignored.
QCoro::Task<> rejectPendingAction(Container &container);

} // namespace tavrik
