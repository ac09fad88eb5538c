#pragma once

#include "core/design/detail/record_view_screen.h"
#include "features/orders/presentation/order_detail_view.h"

#include <QString>

namespace tavrik {

class Router;

// The page of one sales order ("/orders/:name"): titled with the name, the customer below it
// once the order is known (kept while it is read again), the order's view as its body and a
// refresh action in the app bar.
class OrderDetailScreen : public RecordViewScreen<OrderDetailView>
{
    Q_OBJECT
public:
    OrderDetailScreen(Container &container, Router &router, QString name,
                      QWidget *parent = nullptr);

protected:
    void render() override;

private:
    QString m_name;
};

} // namespace tavrik
