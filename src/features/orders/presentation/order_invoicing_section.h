#pragma once

#include "core/design/screen/provider_block.h"
#include "features/orders/domain/order_invoice.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/section_card.h"

#include <optional>

#include <memory>

namespace tavrik {

class DisplayFormats;

// The card "Invoice": the order's invoice with its status, or why none may be issued yet, and
// "Issue invoice" once something was delivered. Its messages stay while the invoice is read
// again.
class OrderInvoiceCard : public SectionCard
{
    Q_OBJECT
public:
    OrderInvoiceCard(Container &container, SalesOrder order, QWidget *parent = nullptr);

    void setInvoice(const OrderInvoice &invoice);
    // Another reading of the order: its state and delivered share decide what is offered.
    void setOrder(const SalesOrder &order);
    const OrderInvoice &invoice() const { return m_invoice; }
    // The invoice the last draft created, named in the success line.
    const std::optional<QString> &createdInvoice() const { return m_created; }

    void createInvoice();

protected:
    QWidget *buildContent() override;

private:
    QWidget *invoiceRows(const AppLocalizations &l10n) const;

    SalesOrder m_order;
    OrderInvoice m_invoice;
    std::optional<QString> m_created;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
};

// The invoicing section of the order screen: the progress indicator while the invoice is read
// first, the error view with a retry, else the card.
class OrderInvoicingSection : public ProviderBlock<OrderInvoice>
{
    Q_OBJECT
public:
    OrderInvoicingSection(Container &container, const SalesOrder &order, QWidget *parent = nullptr);

    OrderInvoiceCard *card() const { return qobject_cast<OrderInvoiceCard *>(shown()); }
    // Another reading of the order, shown in place.
    void setOrder(const SalesOrder &order);

private:
    OrderInvoicingSection(Container &container, std::shared_ptr<SalesOrder> order, QWidget *parent);

    std::shared_ptr<SalesOrder> m_order; // as last read
};

} // namespace tavrik
