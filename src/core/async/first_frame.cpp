#include "core/async/first_frame.h"

#include "core/async/next_signal.h"

namespace tavrik {

FirstFrame::FirstFrame(bool passed)
    : m_passed(passed)
{
}

FirstFrame::~FirstFrame()
{
    // What waits for a frame that will never be painted (the window went first) ends too.
    pass();
}

void FirstFrame::pass()
{
    if (std::exchange(m_passed, true))
        return;
    Q_EMIT passed();
}

QCoro::Task<> FirstFrame::painted()
{
    if (m_passed)
        co_return;
    NextSignal painting(this, &FirstFrame::passed);
    co_await painting;
}

Provider<std::shared_ptr<FirstFrame>> firstFrameProvider("firstFrame", [](Ref &) {
    return std::make_shared<FirstFrame>(true);
});

} // namespace tavrik
