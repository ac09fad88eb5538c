/*
 * Marks an area with a dynamic property and answers for any widget by walking up its parents to
 * the nearest mark.
 */
#include "core/design/motion/still_arrival.h"

#include <QWidget>

namespace tavrik {

namespace {
constexpr char stillProperty[] = "tavrikStillArrival";
} // namespace

void StillArrival::hold(QWidget *area)
{
    area->setProperty(stillProperty, true);
}

void StillArrival::release(QWidget *area)
{
    // Setting an invalid QVariant removes the dynamic property.
    area->setProperty(stillProperty, QVariant());
}

bool StillArrival::holds(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(stillProperty).toBool())
            return true;
    }
    return false;
}

} // namespace tavrik
