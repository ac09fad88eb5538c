#pragma once

#include <QWidget>

namespace tavrik {

// Whether `inside` is `widget` or lies within it, also in a window of its own that `widget` opened
// (a drop-down's list, a menu). Null on either side: no.
inline bool isWithin(const QWidget *inside, const QWidget *widget)
{
    if (!widget)
        return false;
    for (const QWidget *at = inside; at; at = at->parentWidget())
        if (at == widget)
            return true;
    return false;
}

} // namespace tavrik
