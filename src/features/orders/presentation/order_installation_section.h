#pragma once

#include "core/design/screen/provider_block.h"
#include "features/orders/domain/order_installation.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/staff_day_card.h"

#include <QDate>

#include <memory>

#include <optional>

namespace tavrik {

// The card "Installation": who fits the furniture and on which day, whether it is done and
// the crew's notes; it schedules once something was shipped, and completes. Its form and
// message stay while the installation is read again.
class OrderInstallationCard : public StaffDayCard
{
    Q_OBJECT
public:
    OrderInstallationCard(Container &container, QString order, QWidget *parent = nullptr);

    // The order's delivered share decides whether scheduling is offered.
    void setInstallation(const OrderInstallation &installation, double perDelivered);
    // Another reading of the order: only its delivered share matters here.
    void setDelivered(double perDelivered);
    void submitSchedule();
    void showCompleteDialog();
    void pickInstallDate();

    // The day picker's days: today to today + 365, opening on tomorrow.
    static QDate firstInstallDay(const QDate &today) { return today; }
    static QDate initialInstallDay(const QDate &today) { return today.addDays(1); }
    static QDate lastInstallDay(const QDate &today) { return today.addDays(365); }

protected:
    QWidget *buildContent() override;
    FormLook formLook() const override;
    void pickDayFromForm() override { pickInstallDate(); }
    void submitFromForm() override { submitSchedule(); }

private:
    QWidget *scheduledBody(const AppLocalizations &l10n, const QDateTime &now);
    QWidget *completedBody(const AppLocalizations &l10n);

    QString m_order;
    OrderInstallation m_installation;
    double m_perDelivered = 0;
};

// The installation section of the order screen: the progress indicator while it is read
// first, the error view with a retry, else the card.
class OrderInstallationSection : public ProviderBlock<OrderInstallation>
{
    Q_OBJECT
public:
    OrderInstallationSection(Container &container, const SalesOrder &order,
                             QWidget *parent = nullptr);

    OrderInstallationCard *card() const { return qobject_cast<OrderInstallationCard *>(shown()); }
    // Another reading of the order, shown in place.
    void setOrder(const SalesOrder &order);

private:
    OrderInstallationSection(Container &container, const QString &name,
                             std::shared_ptr<double> delivered, QWidget *parent);

    std::shared_ptr<double> m_delivered; // the order's delivered share, as last read
};

} // namespace tavrik
