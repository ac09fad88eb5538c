#pragma once

#include <QApplication>
#include <QWidget>

namespace tavrik::test {

// The first visible widget of that type in any window, the window itself included: dialogs are
// drawn inside the window they belong to.
template<typename T> T *findShown()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *widget = qobject_cast<T *>(top); widget && widget->isVisible())
            return widget;
        for (T *widget : top->findChildren<T *>())
            if (widget->isVisible())
                return widget;
    }
    return nullptr;
}

} // namespace tavrik::test
