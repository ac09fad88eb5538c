#pragma once

#include <QString>
#include <QWidget>

namespace tavrik {

class AppScreen;
class Container;
class Router;
class WatchScope;
class WorkOrderDetailView;

// The page of one work order ("/production/:id"): titled with the id, the product's name below
// it once the work order is known, the work order's view as its body and a refresh action.
class WorkOrderDetailScreen : public QWidget
{
    Q_OBJECT
public:
    WorkOrderDetailScreen(Container &container, Router &router, QString id,
                          QWidget *parent = nullptr);

    AppScreen *screen() const { return m_screen; }
    WorkOrderDetailView *view() const { return m_view; }

private:
    void render();

    QString m_id;
    WatchScope *m_scope;
    WorkOrderDetailView *m_view;
    AppScreen *m_screen;
};

} // namespace tavrik
