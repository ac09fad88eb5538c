#pragma once

#include "core/design/detail/record_view.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QDateTime>
#include <QPointer>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class OperationCard;
class RecordWriteRuns;
class Router;
class WatchedBlock;

// One work order without a frame: its header (title, state, progress, dates, warehouses), its
// operations (loading and failing on their own) with "Complete" on each open one, and the sales
// order it belongs to. While the work order itself is read a progress indicator stands in its
// place; a failed lookup shows the error view with a retry. F5 reads both again. A new reading of
// the work order or of its operations (after F5, after a completion) is shown in place: the
// operations' cards and buttons stay the same widgets, so the focus and the place the reader
// scrolled to stay too.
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
    // Shows another reading of the work order on the page drawn; false when there is none.
    bool showsInPlace(const WorkOrder &order);
    void replaceInPage(QPointer<QWidget> &shown, QWidget *replacement);
    QWidget *header(const WorkOrder &order) const;
    QWidget *operations(const QList<WorkOrderOperation> &list, QWidget *shown);
    OperationCard *operationCard(const QString &operation);
    // The linked sales order's label and card; hidden when the work order has none.
    QWidget *linkedSection(const WorkOrder &order) const;
    QWidget *linkedOrder(const QString &salesOrder) const;

    Router &m_router;
    QString m_id;
    // A completion per operation, one at a time; they outlive the page drawn anew meanwhile.
    RecordWriteRuns *m_runs;
    // The work order as last read, and the parts of the page drawn for it.
    WorkOrder m_order;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_linked;
    QPointer<WatchedBlock> m_operations;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
};

} // namespace tavrik
