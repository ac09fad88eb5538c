#pragma once

#include <QWidget>

namespace tavrik {

// What a page learns from the narrow shell around it: that there is a drawer, whether it is
// open, and how to open or close it. The shell implements it; a page finds it among its parents.
// The wide shell (sidebar always visible) presents no scope.
class AppShellScope
{
public:
    virtual ~AppShellScope() = default;

    virtual bool isNarrow() const = 0;
    virtual bool isDrawerOpen() const = 0;
    virtual void openDrawer() = 0;
    virtual void closeDrawer() = 0;

    // The narrow shell above the widget, or none (no shell, or a wide one).
    static AppShellScope *maybeOf(const QWidget *widget)
    {
        for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent;
             parent = parent->parentWidget()) {
            if (auto *scope = dynamic_cast<AppShellScope *>(parent))
                return scope->isNarrow() ? scope : nullptr;
        }
        return nullptr;
    }
};

} // namespace tavrik
