#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace tavrik {

// The moment the window has painted its first frame. Work that frame does not show waits for
// it instead of holding it: reading the stored session from the keyring loads the keyring's
// libraries and runs its key exchange on this thread. Start-up makes one that passes once its
// window has painted; without that (parts checked on their own, tools) it has passed already.
class FirstFrame : public QObject
{
    Q_OBJECT
public:
    explicit FirstFrame(bool passed = false);
    ~FirstFrame() override;

    bool hasPassed() const { return m_passed; }
    // The frame is painted; later calls change nothing.
    void pass();
    // Ends at once when the frame has passed, else on a turn of the event loop after it has.
    // Keep the task in a named local before awaiting it.
    QCoro::Task<> painted();

Q_SIGNALS:
    void passed();

private:
    bool m_passed;
};

// The window's first frame; passed from the start unless start-up installs its own.
extern Provider<std::shared_ptr<FirstFrame>> firstFrameProvider;

} // namespace tavrik
