#pragma once

#include "core/design/screen/provider_block.h"
#include "features/orders/domain/order_design.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/staff_day_card.h"

#include <QDate>

#include <optional>

namespace tavrik {

class Router;

// The card "Design & drawings": the order's designer and due date, its drawings and whether
// the design was accepted; it assigns, attaches and accepts. Its form and message stay while
// the design is read again.
class OrderDesignCard : public StaffDayCard
{
    Q_OBJECT
public:
    OrderDesignCard(Container &container, Router &router, QString order, QWidget *parent = nullptr);

    void setDesign(const OrderDesign &design);
    const OrderDesign &design() const { return m_design; }

    void submitAssign();
    void submitDeliver();
    void showAttachDialog();
    void pickDueDate();
    void openBazisImport();

    // The due-date picker's days: today to today + 365, opening on today + 3.
    static QDate firstDueDay(const QDate &today) { return today; }
    static QDate initialDueDay(const QDate &today) { return today.addDays(3); }
    static QDate lastDueDay(const QDate &today) { return today.addDays(365); }

protected:
    QWidget *buildContent() override;
    FormLook formLook() const override;
    void pickDayFromForm() override { pickDueDate(); }
    void submitFromForm() override { submitAssign(); }

private:
    QWidget *assignedBody(const AppLocalizations &l10n, const QDateTime &now);
    QWidget *deliveredBody(const AppLocalizations &l10n);
    QWidget *filesHeading(const AppLocalizations &l10n, bool withButton);
    BusyButton *attachButton(const AppLocalizations &l10n);

    Router &m_router;
    QString m_order;
    OrderDesign m_design;
};

// The design section of the order screen: the progress indicator while the design is read
// first, the error view with a retry, else the card.
class OrderDesignSection : public ProviderBlock<OrderDesign>
{
    Q_OBJECT
public:
    OrderDesignSection(Container &container, Router &router, const SalesOrder &order,
                       QWidget *parent = nullptr);

    OrderDesignCard *card() const { return qobject_cast<OrderDesignCard *>(shown()); }
};

} // namespace tavrik
