#pragma once

#include "core/design/screen/provider_block.h"
#include "features/orders/domain/order_warranty.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/section_card.h"

#include <QPointer>

#include <optional>

namespace tavrik {

class DisplayFormats;
class SectionDialog;

// The card "Warranty": from the shipment on, each item's warranty and "File warranty claim";
// before it, only that the warranty starts then. The last claim's success line stays while the
// warranty is read again.
class OrderWarrantyCard : public SectionCard
{
    Q_OBJECT
public:
    OrderWarrantyCard(Container &container, QString order, QWidget *parent = nullptr);

    void setWarranty(const OrderWarranty &warranty);
    const OrderWarranty &warranty() const { return m_warranty; }
    const std::optional<QString> &lastClaim() const { return m_lastClaim; }

    // Opens the claim form for the warranty's items; nothing without items.
    void showClaimDialog();

protected:
    QWidget *buildContent() override;

private:
    QWidget *itemTile(const OrderWarrantyItem &item, const AppLocalizations &l10n) const;
    static QCoro::Task<> fileClaim(QPointer<OrderWarrantyCard> self, QPointer<SectionDialog> dialog,
                                   QString itemCode, QString complaint);

    QString m_order;
    OrderWarranty m_warranty;
    std::optional<QString> m_lastClaim;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
};

// The warranty section of the order screen: the progress indicator while the warranty is read
// first, the error view with a retry, else the card.
class OrderWarrantySection : public ProviderBlock<OrderWarranty>
{
    Q_OBJECT
public:
    OrderWarrantySection(Container &container, const SalesOrder &order, QWidget *parent = nullptr);

    OrderWarrantyCard *card() const { return qobject_cast<OrderWarrantyCard *>(shown()); }
};

} // namespace tavrik
