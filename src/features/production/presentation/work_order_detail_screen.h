#pragma once

#include "core/design/detail/record_view_screen.h"
#include "features/production/presentation/work_order_detail_view.h"

#include <QString>

namespace tavrik {

class Router;

// The page of one work order ("/production/:id"): titled with the id, the product's name below
// it once the work order is known, the work order's view as its body and a refresh action.
class WorkOrderDetailScreen : public RecordViewScreen<WorkOrderDetailView>
{
    Q_OBJECT
public:
    WorkOrderDetailScreen(Container &container, Router &router, QString id,
                          QWidget *parent = nullptr);

protected:
    void render() override;

private:
    QString m_id;
};

} // namespace tavrik
