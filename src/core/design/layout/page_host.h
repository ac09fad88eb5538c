#pragma once

#include <QObject>

class QWidget;

namespace tavrik {

// What a page needs to know from the navigation around it: whether it is shown in the narrow
// layout with a drawer, whether it can go back, and how to open the drawer or go back. The shell
// attaches one to the widget that holds its pages; pages find the nearest one above them.
class PageHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isDrawerLayout() const = 0;
    virtual bool canGoBack(const QWidget *page) const = 0;
    virtual void goBack(QWidget *page) = 0;
    virtual void openDrawer() = 0;

    // Makes the host known to every page below the scope widget.
    static void attach(QWidget *scope, PageHost *host);
    // The host of the nearest scope above the widget, or null.
    static PageHost *of(const QWidget *widget);

Q_SIGNALS:
    // The layout switched between wide and narrow, or a page stack changed.
    void changed();
};

} // namespace tavrik
