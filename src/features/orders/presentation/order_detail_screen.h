#pragma once

#include <QString>
#include <QWidget>

namespace tavrik {

class AppScreen;
class Container;
class OrderDetailView;
class Router;
class WatchScope;

// The page of one sales order ("/orders/:name"): titled with the name, the customer below it
// once the order is known (kept while it is read again), the order's view as its body and a
// refresh action in the app bar.
class OrderDetailScreen : public QWidget
{
    Q_OBJECT
public:
    OrderDetailScreen(Container &container, Router &router, QString name,
                      QWidget *parent = nullptr);

    AppScreen *screen() const { return m_screen; }
    OrderDetailView *view() const { return m_view; }

private:
    void render();

    QString m_name;
    WatchScope *m_scope;
    OrderDetailView *m_view;
    AppScreen *m_screen;
};

} // namespace tavrik
