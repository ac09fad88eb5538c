#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/operations/presentation/delivery_card.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace tavrik {

class AppLocalizations;
class Container;
class DeliveryDetails;
class FilterChipRow;
class OperationsRepository;
class WatchScope;
class WriteRun;

// The delivery log of the messaging channels ("/settings/deliveries"): chips for "All" and
// each status with its count, the deliveries of the chosen one as cards that open on a click
// or Enter, and "Retry all". One action runs at a time; every action, whatever its outcome,
// has every filter's board read again, and the screen stays busy until the shown one landed.
class DeliveryCentreScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryCentreScreen(Container &container, QWidget *parent = nullptr);

    FilterChipRow *chips() const { return m_chips; }
    PagedListView<DeliveryRow> *list() const { return m_list; }
    QPushButton *retryAllButton() const { return m_retryAll; }
    const QString &filter() const { return m_filter; }
    bool isBusy() const;
    // The details of an opened card, or null.
    DeliveryDetails *details(const QString &name) const;

    void selectFilter(const QString &filter);
    void toggle(const QString &name);

private:
    void render();
    void renderChips(const DeliveryBoard *board);
    void placeDetails();
    int detailHeight(const QString &name, int width);
    DeliveryDetails *detailsFor(const NotificationDelivery &delivery);
    void dropDetails(const QString &name);
    void act(std::function<QCoro::Task<>(const OperationsRepository &)> action);

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_l10n;
    FilterChipRow *m_chips;
    PagedListView<DeliveryRow> *m_list;
    QPushButton *m_retryAll;
    QString m_filter;
    WriteRun *m_run;
    QSet<QString> m_expanded;
    QHash<QString, QPointer<DeliveryDetails>> m_details;
};

} // namespace tavrik
