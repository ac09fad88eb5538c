#pragma once

#include <QObject>

namespace tavrik {

// Carries a dialog's one answer to the coroutine waiting for it. The waiting side owns the
// relay: a dialog closed with WA_DeleteOnClose is deleted before a queued signal of its own
// arrives, and an awaited signal of the dialog itself would then never come.
class AnswerRelay : public QObject
{
    Q_OBJECT
public:
    void relay(int answer) { Q_EMIT answered(answer); }

Q_SIGNALS:
    void answered(int answer);
};

} // namespace tavrik
