#pragma once

#include "features/assistant/domain/chat_thread.h"

#include <QDateTime>
#include <QList>

namespace tavrik {

enum class ThreadBand { today, yesterday, earlier };

// One day band of the conversation history, newest first.
struct ThreadGroup
{
    ThreadBand band;
    QList<ChatThread> threads;
};

// The conversations in the bands today, yesterday and earlier (by local calendar day relative
// to `now`; a future date counts as today), newest first; empty bands are left out.
QList<ThreadGroup> groupThreads(QList<ChatThread> threads, const QDateTime &now);

} // namespace tavrik
