#include "core/state/ref.h"

#include <QMetaObject>

namespace tavrik {

void Ref::invalidateSelf()
{
    auto self = current();
    if (!self)
        return;
    // Not from inside the build that is running now: on the next turn.
    QMetaObject::invokeMethod(
        m_container.data(),
        [weak = std::weak_ptr(self), generation = m_generation] {
            auto element = weak.lock();
            if (element && !element->isDisposed() && element->generation() == generation)
                element->invalidate();
        },
        Qt::QueuedConnection);
}

} // namespace tavrik
