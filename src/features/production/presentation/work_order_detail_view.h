#pragma once

#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class DisplayFormats;
class RecordWriteRuns;
class Router;
class WatchScope;

// One work order without a frame: its header (title, state, progress, dates, warehouses), its
// operations (loading and failing on their own) with "Complete" on each open one, and the sales
// order it belongs to. While the work order itself is read a progress indicator stands in its
// place; a failed lookup shows the error view with a retry. F5 reads both again.
class WorkOrderDetailView : public QWidget
{
    Q_OBJECT
public:
    WorkOrderDetailView(Container &container, Router &router, QString id,
                        QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    // Invalidates the work order and its operations, without waiting for them.
    void refresh();
    // The progress indicator, the error view or the scrolling body.
    QWidget *currentView() const { return m_current; }

private:
    void render();
    void display(QWidget *view);
    QWidget *body(const WorkOrder &order);
    QWidget *header(const WorkOrder &order) const;
    QWidget *operations(const QList<WorkOrderOperation> &list, const WorkOrder &order) const;
    QWidget *operationCard(const WorkOrder &order, const WorkOrderOperation &operation) const;
    QWidget *linkedOrder(const QString &salesOrder) const;

    Container &m_container;
    Router &m_router;
    QString m_id;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    // A completion per operation, one at a time; they outlive the cards rebuilt meanwhile.
    RecordWriteRuns *m_runs;
    QPointer<QWidget> m_current;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
};

// An operation's planned minutes as shown: rounded to the nearest whole minute, halves away
// from zero; none beyond the range of figures.
std::optional<qint64> plannedMinutesShown(double minutes);

} // namespace tavrik
