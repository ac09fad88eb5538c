#pragma once

#include "core/design/detail/record_view.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class RecordWriteRuns;
class Router;

// One work order without a frame: its header (title, state, progress, dates, warehouses), its
// operations (loading and failing on their own) with "Complete" on each open one, and the sales
// order it belongs to. While the work order itself is read a progress indicator stands in its
// place; a failed lookup shows the error view with a retry. F5 reads both again.
class WorkOrderDetailView : public RecordView
{
    Q_OBJECT
public:
    WorkOrderDetailView(Container &container, Router &router, QString id,
                        QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    // Invalidates the work order and its operations, without waiting for them.
    void refresh();

protected:
    void render() override;

private:
    QWidget *body(const WorkOrder &order);
    QWidget *header(const WorkOrder &order) const;
    QWidget *operations(const QList<WorkOrderOperation> &list, const WorkOrder &order) const;
    QWidget *operationCard(const WorkOrder &order, const WorkOrderOperation &operation) const;
    QWidget *linkedOrder(const QString &salesOrder) const;

    Router &m_router;
    QString m_id;
    // A completion per operation, one at a time; they outlive the cards rebuilt meanwhile.
    RecordWriteRuns *m_runs;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
};

} // namespace tavrik
